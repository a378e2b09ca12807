#pragma once

#include "perceptron.h"
#include "platesyntax.h"

#include <opencv2/core.hpp>
#include <string>
#include <vector>

// Reads a straightened plate field mark by mark: evens out the light (a shadow across the plate,
// haze), cuts the row of characters into marks, tells each mark's character with the trained
// classifier and reads the row by position (platesyntax.h). A row that does not cut into a plate's
// marks (characters blurred into each other and into the rim), or reads weakly so, is read again
// through windows slid along it, the classifier choosing where the characters are.

// One mark of the row and what the classifier makes of it.
struct CharMark
{
    cv::Rect box;
    CharProbabilities p{};    // over the plate's characters
    double notACharacter = 0; // the rest
};

// The character row of a field as the reader cuts it: the field with its light evened out, its ink
// (dark on the evened field), the row's marks left to right and the row's height.
struct RowMarks
{
    cv::Mat flat;
    cv::Mat ink;
    std::vector<cv::Rect> boxes;
    int rowHeight = 0;
};
RowMarks CutRowMarks(const cv::Mat &greyField);

// A mark cut into `parts` characters run together, at the thinnest columns of `ink` near the even
// cuts, each part down to its own ink; empty when a cut would go through a stroke or a part holds
// no character-tall piece.
std::vector<cv::Rect> MarkParts(const cv::Mat &ink, const cv::Rect &box, int parts);

class CharReader
{
public:
    // Loads the classifier; false when the file is missing or not a classifier of this kind.
    bool open(const std::string &modelFile);
    bool isOpen() const { return !m_networks.empty(); }

    // The readings of the field, most confident first, at most `limit`; empty when neither the
    // marks nor the windows read as a plate. `markCount`, when given, receives how many marks the
    // character row was cut into. Without `windows` the row is read from its marks only.
    std::vector<PlateReading> read(const cv::Mat &greyField, int limit, int *markCount = nullptr,
                                   bool windows = true) const;

private:
    CharMark classify(const cv::Mat &flat, const cv::Rect &box) const;
    std::vector<CharMark> classifyAll(const cv::Mat &flat, const std::vector<cv::Rect> &boxes) const;
    // The row read through windows slid along it, for a row that does not cut into marks.
    std::vector<PlateReading> readByWindows(const cv::Mat &flat, const cv::Mat &ink, int limit) const;
    // The mark as one character or, when it reads better so, as two to four run together.
    std::vector<CharMark> splitMark(const cv::Mat &flat, const cv::Mat &ink, const cv::Rect &box,
                                    int rowHeight) const;

    std::vector<Perceptron> m_networks; // their outputs are averaged
};
