#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <vector>

// A trained multi-layer perceptron (OpenCV's ANN_MLP with the symmetric sigmoid, as the character
// classifier is trained) run forward in single precision over all the rows of a batch at once.
// OpenCV's own predict takes a batch three rows at a time in double precision through a general
// matrix product; for a row of characters and the windows slid along it that was the costliest
// step of reading a plate. The outputs agree with OpenCV's to about 1e-5.
class Perceptron
{
public:
    // The network stored in `node` (as ANN_MLP::write leaves it); nothing when it is not a
    // trained network of that kind.
    static std::optional<Perceptron> Read(const cv::FileNode &node);

    int inputs() const { return m_inputs; }
    int outputs() const { return m_outputs; }

    // The network's outputs for each row of `rows` (CV_32F, inputs() wide): one row each.
    cv::Mat run(const cv::Mat &rows) const;

private:
    // One layer's weights in panels of `PanelWidth` neurons: for each panel, the weights of its
    // neurons from each input in turn, the panel's last neurons padded with zeros.
    struct Layer
    {
        int inputs = 0;
        int neurons = 0;
        std::vector<float> panels;
        std::vector<float> bias; // padded like the panels
    };

    int m_inputs = 0;
    int m_outputs = 0;
    std::vector<float> m_inputScale, m_inputShift;
    std::vector<float> m_outputScale, m_outputShift;
    std::vector<Layer> m_layers;
    float m_slope = 0; // of the sigmoid: f(x) = m_height * (1 - e^(-m_slope x)) / (1 + e^(-m_slope x))
    float m_height = 0;
};
