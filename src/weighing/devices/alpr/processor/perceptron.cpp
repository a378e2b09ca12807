#include "perceptron.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/ml.hpp>
#include <string>

namespace {

constexpr int PanelWidth = 8;
// Rows multiplied together, each weight loaded once for all of them.
constexpr int RowBlock = 4;
// exp() of more overflows a float; the sigmoid is flat long before.
constexpr float MostExponent = 80.f;

int padded(int neurons)
{
    return (neurons + PanelWidth - 1) / PanelWidth * PanelWidth;
}

using cv::v_float32x4;

// The panel `w` (`inputs` × PanelWidth) times four rows at once, each weight loaded once for all
// four; out[r] receives row r's PanelWidth sums.
void panelTimesFour(const float *const x[4], const float *w, int inputs, float *const out[4])
{
    v_float32x4 a0 = cv::v_setzero_f32(), b0 = a0, a1 = a0, b1 = a0, a2 = a0, b2 = a0, a3 = a0, b3 = a0;
    for (int k = 0; k < inputs; ++k, w += PanelWidth) {
        const v_float32x4 low = cv::v_load(w);
        const v_float32x4 high = cv::v_load(w + 4);
        v_float32x4 v = cv::v_setall_f32(x[0][k]);
        a0 = cv::v_muladd(v, low, a0);
        b0 = cv::v_muladd(v, high, b0);
        v = cv::v_setall_f32(x[1][k]);
        a1 = cv::v_muladd(v, low, a1);
        b1 = cv::v_muladd(v, high, b1);
        v = cv::v_setall_f32(x[2][k]);
        a2 = cv::v_muladd(v, low, a2);
        b2 = cv::v_muladd(v, high, b2);
        v = cv::v_setall_f32(x[3][k]);
        a3 = cv::v_muladd(v, low, a3);
        b3 = cv::v_muladd(v, high, b3);
    }
    cv::v_store(out[0], a0);
    cv::v_store(out[0] + 4, b0);
    cv::v_store(out[1], a1);
    cv::v_store(out[1] + 4, b1);
    cv::v_store(out[2], a2);
    cv::v_store(out[2] + 4, b2);
    cv::v_store(out[3], a3);
    cv::v_store(out[3] + 4, b3);
}

// One row times two panels `w` and `u` at once (the sums of one alone wait on each other).
void rowTimesTwo(const float *x, const float *w, const float *u, int inputs, float *outW, float *outU)
{
    v_float32x4 a = cv::v_setzero_f32(), b = a, c = a, d = a;
    for (int k = 0; k < inputs; ++k, w += PanelWidth, u += PanelWidth) {
        const v_float32x4 v = cv::v_setall_f32(x[k]);
        a = cv::v_muladd(v, cv::v_load(w), a);
        b = cv::v_muladd(v, cv::v_load(w + 4), b);
        c = cv::v_muladd(v, cv::v_load(u), c);
        d = cv::v_muladd(v, cv::v_load(u + 4), d);
    }
    cv::v_store(outW, a);
    cv::v_store(outW + 4, b);
    cv::v_store(outU, c);
    cv::v_store(outU + 4, d);
}

// sums = rows × layer, `stride` floats a row: each row of `in` (`inputs` wide, `inStride` a row)
// times the layer's weights.
void multiply(const float *in, int rows, int inputs, int inStride, const std::vector<float> &panels,
              int panelCount, float *sums, int stride)
{
    const auto panel = [&](int p) {
        return panels.data() + std::size_t(p) * std::size_t(inputs) * PanelWidth;
    };
    const auto rowIn = [&](int r) { return in + std::size_t(r) * std::size_t(inStride); };
    const auto rowOut = [&](int r, int p) {
        return sums + std::size_t(r) * std::size_t(stride) + std::size_t(p) * PanelWidth;
    };
    int r = 0;
    for (; r + RowBlock <= rows; r += RowBlock) {
        const float *const x[4] = {rowIn(r), rowIn(r + 1), rowIn(r + 2), rowIn(r + 3)};
        for (int p = 0; p < panelCount; ++p) {
            float *const out[4] = {rowOut(r, p), rowOut(r + 1, p), rowOut(r + 2, p), rowOut(r + 3, p)};
            panelTimesFour(x, panel(p), inputs, out);
        }
    }
    // The rows left over (a single mark is classified on its own), two panels at a time; an odd
    // last panel is taken twice.
    for (; r < rows; ++r) {
        for (int p = 0; p < panelCount; p += 2) {
            const int q = std::min(p + 1, panelCount - 1);
            rowTimesTwo(rowIn(r), panel(p), panel(q), inputs, rowOut(r, p), rowOut(r, q));
        }
    }
}

// The first `columns` of each row of `rows`, each column times its scale plus its shift: the
// network's inputs brought to its range, its outputs back to the trained targets'.
cv::Mat scaled(const cv::Mat &rows, int columns, const std::vector<float> &scale,
               const std::vector<float> &shift)
{
    cv::Mat out(rows.rows, columns, CV_32F);
    for (int r = 0; r < rows.rows; ++r) {
        const float *from = rows.ptr<float>(r);
        float *to = out.ptr<float>(r);
        for (int i = 0; i < columns; ++i)
            to[i] = from[i] * scale[std::size_t(i)] + shift[std::size_t(i)];
    }
    return out;
}

} // namespace

std::optional<Perceptron> Perceptron::Read(const cv::FileNode &node)
{
    try {
        cv::Ptr<cv::ml::ANN_MLP> network = cv::ml::ANN_MLP::create();
        network->read(node);
        const cv::Mat sizesMat = network->getLayerSizes();
        if (!network->isTrained() || sizesMat.total() < 2 ||
            std::string(node["activation_function"]) != "SIGMOID_SYM")
            return std::nullopt;
        std::vector<int> sizes(sizesMat.begin<int>(), sizesMat.end<int>());
        const int layerCount = int(sizes.size());
        Perceptron p;
        p.m_inputs = sizes.front();
        p.m_outputs = sizes.back();
        // As ANN_MLP::read: parameters left out (or zero) stand for the sigmoid's usual ones.
        const double slope = double(node["f_param1"]);
        const double height = double(node["f_param2"]);
        p.m_slope = float(std::abs(slope) < FLT_EPSILON ? 2. / 3 : slope);
        p.m_height = float(std::abs(height) < FLT_EPSILON ? 1.7159 : height);

        const cv::Mat inputScale = network->getWeights(0);
        const cv::Mat outputScale = network->getWeights(layerCount);
        if (inputScale.total() != std::size_t(2 * p.m_inputs) ||
            outputScale.total() != std::size_t(2 * p.m_outputs))
            return std::nullopt;
        for (int i = 0; i < p.m_inputs; ++i) {
            p.m_inputScale.push_back(float(inputScale.at<double>(2 * i)));
            p.m_inputShift.push_back(float(inputScale.at<double>(2 * i + 1)));
        }
        for (int i = 0; i < p.m_outputs; ++i) {
            p.m_outputScale.push_back(float(outputScale.at<double>(2 * i)));
            p.m_outputShift.push_back(float(outputScale.at<double>(2 * i + 1)));
        }
        for (int l = 1; l < layerCount; ++l) {
            // Rows: one per input of the layer and the bias last; columns: its neurons.
            const cv::Mat weights = network->getWeights(l);
            Layer layer;
            layer.inputs = sizes[std::size_t(l - 1)];
            layer.neurons = sizes[std::size_t(l)];
            if (weights.type() != CV_64F || weights.rows != layer.inputs + 1 || weights.cols != layer.neurons)
                return std::nullopt;
            const int width = padded(layer.neurons);
            layer.panels.assign(std::size_t(width) * std::size_t(layer.inputs), 0.f);
            layer.bias.assign(std::size_t(width), 0.f);
            for (int n = 0; n < layer.neurons; ++n) {
                const std::size_t panel =
                    std::size_t(n / PanelWidth) * std::size_t(layer.inputs) * PanelWidth;
                for (int k = 0; k < layer.inputs; ++k)
                    layer.panels[panel + std::size_t(k) * PanelWidth + std::size_t(n % PanelWidth)] =
                        float(weights.at<double>(k, n));
                layer.bias[std::size_t(n)] = float(weights.at<double>(layer.inputs, n));
            }
            p.m_layers.push_back(std::move(layer));
        }
        return p;
    } catch (const cv::Exception &) {
        return std::nullopt;
    }
}

cv::Mat Perceptron::run(const cv::Mat &rows) const
{
    CV_Assert(rows.type() == CV_32F && rows.cols == m_inputs);
    const int count = rows.rows;
    if (count == 0)
        return cv::Mat(0, m_outputs, CV_32F);
    cv::Mat in = scaled(rows, m_inputs, m_inputScale, m_inputShift);
    cv::Mat sums;
    for (const Layer &layer : m_layers) {
        const int width = padded(layer.neurons);
        sums.create(count, width, CV_32F);
        multiply(in.ptr<float>(), count, layer.inputs, int(in.step1()), layer.panels, width / PanelWidth,
                 sums.ptr<float>(), int(sums.step1()));
        // The sigmoid, as exp(-slope x) of the whole batch at once.
        for (int r = 0; r < count; ++r) {
            float *s = sums.ptr<float>(r);
            for (int n = 0; n < width; ++n)
                s[n] = std::min(-m_slope * (s[n] + layer.bias[std::size_t(n)]), MostExponent);
        }
        cv::exp(sums, sums);
        for (int r = 0; r < count; ++r) {
            float *s = sums.ptr<float>(r);
            for (int n = 0; n < width; ++n)
                s[n] = m_height * (1.f - s[n]) / (1.f + s[n]);
        }
        in = sums;
        sums = cv::Mat();
    }
    return scaled(in, m_outputs, m_outputScale, m_outputShift);
}
