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
    const std::vector<GlyphSample> samples = RenderGlyphSamples(perCharacter, 25);
    if (samples.empty()) {
        std::fprintf(stderr, "no plate face could be read: nothing to train on\n");
        return 1;
    }
    cv::Mat features;
    cv::Mat targets(int(samples.size()), CharClassCount, CV_32F, cv::Scalar(-1));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        features.push_back(GlyphFeatures(samples[i].grey));
        targets.at<float>(int(i), samples[i].label) = 1;
    }
    cv::Ptr<cv::ml::ANN_MLP> network = cv::ml::ANN_MLP::create();
    network->setLayerSizes(cv::Mat(std::vector<int>{features.cols, 96, CharClassCount}));
    network->setActivationFunction(cv::ml::ANN_MLP::SIGMOID_SYM);
    network->setTrainMethod(cv::ml::ANN_MLP::BACKPROP, 0.02, 0.1);
    network->setTermCriteria(cv::TermCriteria(cv::TermCriteria::COUNT, 40, 0));
    if (!network->train(cv::ml::TrainData::create(features, cv::ml::ROW_SAMPLE, targets))) {
        std::fprintf(stderr, "training failed\n");
        return 1;
    }
    // How many of the samples it learnt from it tells right (a sanity check, not a measure).
    cv::Mat outputs;
    network->predict(features, outputs);
    int right = 0;
    for (int i = 0; i < outputs.rows; ++i) {
        cv::Point best;
        cv::minMaxLoc(outputs.row(i), nullptr, nullptr, nullptr, &best);
        right += best.x == samples[std::size_t(i)].label ? 1 : 0;
    }
    std::printf("%zu samples, %.1f%% told right\n", samples.size(), 100.0 * right / outputs.rows);
    network->save(argv[1]);
    return 0;
}
