#include "perceptron.h"

#include <QtTest>
#include <opencv2/ml.hpp>

namespace {

// A network of `layers` (inputs first, outputs last) trained a little on random rows, stored as
// the trainer stores it, with the activation `activation`.
std::string storedNetwork(const std::vector<int> &layers, int activation = cv::ml::ANN_MLP::SIGMOID_SYM)
{
    cv::Ptr<cv::ml::ANN_MLP> network = cv::ml::ANN_MLP::create();
    network->setLayerSizes(cv::Mat(layers));
    network->setActivationFunction(activation);
    network->setTermCriteria(cv::TermCriteria(cv::TermCriteria::COUNT, 30, 0));
    cv::RNG rng(7);
    cv::Mat rows(60, layers.front(), CV_32F);
    rng.fill(rows, cv::RNG::UNIFORM, 0, 1);
    cv::Mat targets(60, layers.back(), CV_32F, cv::Scalar(-1));
    for (int i = 0; i < rows.rows; ++i)
        targets.at<float>(i, i % layers.back()) = 1;
    if (!network->train(cv::ml::TrainData::create(rows, cv::ml::ROW_SAMPLE, targets)))
        return {};
    cv::FileStorage out(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    out << "network"
        << "{";
    network->write(out);
    out << "}";
    return out.releaseAndGetString();
}

} // namespace

class TestPerceptron : public QObject
{
    Q_OBJECT

private slots:
    // The batched single-precision pass gives OpenCV's own outputs, whatever the batch's length
    // (whole blocks of rows and the rows left over) and the layers' widths (whole panels of
    // neurons or not), and stays finite where the sums are far out on the sigmoid's flat ends.
    void agreesWithOpenCv_data()
    {
        QTest::addColumn<std::vector<int>>("layers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("inputRange");
        QTest::newRow("one row, odd widths") << std::vector<int>{13, 8, 5} << 1 << 1.f;
        QTest::newRow("a block and three over") << std::vector<int>{13, 8, 5} << 7 << 1.f;
        QTest::newRow("wide output, two hidden layers") << std::vector<int>{9, 17, 12, 34} << 12 << 1.f;
        QTest::newRow("whole panels") << std::vector<int>{16, 16, 8} << 4 << 1.f;
        QTest::newRow("saturated") << std::vector<int>{13, 8, 5} << 6 << 1e6f;
    }
    void agreesWithOpenCv()
    {
        QFETCH(std::vector<int>, layers);
        QFETCH(int, rows);
        QFETCH(float, inputRange);
        const std::string stored = storedNetwork(layers);
        QVERIFY(!stored.empty());
        cv::FileStorage in(stored, cv::FileStorage::READ | cv::FileStorage::MEMORY);
        cv::Ptr<cv::ml::ANN_MLP> reference = cv::ml::ANN_MLP::create();
        reference->read(in["network"]);
        const std::optional<Perceptron> network = Perceptron::Read(in["network"]);
        QVERIFY(network.has_value());
        QCOMPARE(network->inputs(), layers.front());
        QCOMPARE(network->outputs(), layers.back());

        cv::Mat batch(rows, layers.front(), CV_32F);
        cv::RNG(11).fill(batch, cv::RNG::UNIFORM, -inputRange, inputRange);
        cv::Mat expected;
        reference->predict(batch, expected);
        const cv::Mat got = network->run(batch);
        QCOMPARE(got.rows, rows);
        QCOMPARE(got.cols, layers.back());
        QVERIFY(cv::checkRange(got));
        QVERIFY2(cv::norm(got, expected, cv::NORM_INF) < 1e-4, "outputs differ from OpenCV's");
        // Each row alone reads as it does in the batch.
        const cv::Mat last = network->run(batch.row(rows - 1));
        QVERIFY(cv::norm(last, got.row(rows - 1), cv::NORM_INF) < 1e-5);
        QCOMPARE(network->run(cv::Mat(0, layers.front(), CV_32F)).rows, 0);
    }

    // Only a trained network with the sigmoid it computes is taken.
    void refusesOtherNetworks()
    {
        const std::string relu = storedNetwork({6, 4, 3}, cv::ml::ANN_MLP::RELU);
        QVERIFY(!relu.empty());
        cv::FileStorage in(relu, cv::FileStorage::READ | cv::FileStorage::MEMORY);
        QVERIFY(!Perceptron::Read(in["network"]).has_value());
        QVERIFY(!Perceptron::Read(in["nothing here"]).has_value());
    }
};

QTEST_GUILESS_MAIN(TestPerceptron)
#include "test_perceptron.moc"
