// Trains the plate character classifier of the recognition library on rendered glyphs and
// writes it to the file given (read by the library from its runtime folder).
//
// Usage: alpr_train_chars <model file> [samples per character and face]

#include "charfeatures.h"
#include "glyphsamples.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <opencv2/ml.hpp>
#include <string>
#include <thread>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <model file> [samples per character and face]\n", argv[0]);
        return 2;
    }
    const int perCharacter = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    cv::setRNGSeed(25);
    cv::theRNG().state = 25;
    // Each network learns from samples of its own: trained apart, they err apart, and their
    // average is steadier than any one of them. Five: with three, one network that settled poorly
    // (it happens at these small steps) swayed the whole by several plates in a hundred.
    const std::uint32_t seeds[] = {25, 77, 131, 197, 263};
    std::vector<cv::Mat> features(std::size(seeds));
    std::vector<cv::Mat> targets(std::size(seeds));
    std::vector<std::vector<int>> labels(std::size(seeds));
    for (std::size_t n = 0; n < std::size(seeds); ++n) {
        const std::vector<GlyphSample> samples = RenderGlyphSamples(perCharacter, seeds[n]);
        if (samples.empty()) {
            std::fprintf(stderr, "no plate face could be read: nothing to train on\n");
            return 1;
        }
        targets[n] = cv::Mat(int(samples.size()), CharClassCount, CV_32F, cv::Scalar(-1));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            features[n].push_back(GlyphFeatures(samples[i].grey));
            targets[n].at<float>(int(i), samples[i].label) = 1;
            labels[n].push_back(samples[i].label);
        }
    }
    std::vector<cv::Ptr<cv::ml::ANN_MLP>> networks(std::size(seeds));
    std::vector<int> trained(std::size(seeds), 0);
    {
        std::vector<std::thread> workers;
        for (std::size_t n = 0; n < std::size(seeds); ++n) {
            workers.emplace_back([&, n] {
                cv::Ptr<cv::ml::ANN_MLP> network = cv::ml::ANN_MLP::create();
                network->setLayerSizes(cv::Mat(std::vector<int>{features[n].cols, 128, CharClassCount}));
                network->setActivationFunction(cv::ml::ANN_MLP::SIGMOID_SYM);
                // Small steps: at larger ones a network now and then settles telling only three
                // or four samples in five right, the blurred rows' windows among them.
                network->setTrainMethod(cv::ml::ANN_MLP::BACKPROP, 0.01, 0.1);
                network->setTermCriteria(cv::TermCriteria(cv::TermCriteria::COUNT, 40, 0));
                trained[n] =
                    network->train(cv::ml::TrainData::create(features[n], cv::ml::ROW_SAMPLE, targets[n]));
                networks[n] = network;
            });
        }
        for (std::thread &worker : workers)
            worker.join();
    }
    try {
        cv::FileStorage file(argv[1], cv::FileStorage::WRITE);
        if (!file.isOpened()) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        for (std::size_t n = 0; n < networks.size(); ++n) {
            if (!trained[n]) {
                std::fprintf(stderr, "training failed\n");
                return 1;
            }
            // How many of the samples it learnt from it tells right (a sanity check, not a measure).
            cv::Mat outputs;
            networks[n]->predict(features[n], outputs);
            int right = 0;
            for (int i = 0; i < outputs.rows; ++i) {
                cv::Point best;
                cv::minMaxLoc(outputs.row(i), nullptr, nullptr, nullptr, &best);
                right += best.x == labels[n][std::size_t(i)] ? 1 : 0;
            }
            std::printf("network %zu: %d samples, %.1f%% told right\n", n, outputs.rows,
                        100.0 * right / outputs.rows);
            file << "network" + std::to_string(n) << "{";
            networks[n]->write(file);
            file << "}";
        }
        file.release();
    } catch (const cv::Exception &error) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
