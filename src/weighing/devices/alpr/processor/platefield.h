#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

// The white field's corners as the plate finder gives them are coarse: found on a smaller copy of
// the picture, from a mask that blur, haze or a shadow frays. RefineField looks again at the
// picture itself and puts each side on the edge of the paper: the top and bottom on the line
// where the dark rim turns to white, the ends where the white band above and below the characters
// stops. A side that shows no clear edge stays where it was.
//
// `grey`: the picture in grey at full resolution; `field`: top-left, top-right, bottom-right,
// bottom-left in its pixels.
std::array<cv::Point2f, 4> RefineField(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field);

// The row of characters on a field: its ends and its top and bottom lines in shares of the
// field's length (left, right) and height (top, bottom) from the field's top-left corner. A row
// may reach past the field's ends where the field was found short.
struct CharacterRow
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    int marks = 0;
    // How far the characters' upright strokes lean: sideways per step down in equal lengths,
    // rightwards positive.
    double slant = 0;
    // Where the paper beyond the row's first and last marks stops, in the same shares; -1 where
    // it runs on out of sight.
    double leftPaper = -1;
    double rightPaper = -1;
};

// The character row on `field` (corners as for RefineField), looked for in the picture round it
// as well; false where no row of three or more marks of a height shows.
bool FindCharacterRow(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field, CharacterRow *row);

// The field framed again round its character row: an end moved out past the row where the row
// runs up to or beyond it (a field found short: its first or last character cut), and the ends
// leaning as the characters do where they lean clearly (a field found skewed); `field` itself
// where neither is so or no row shows.
std::array<cv::Point2f, 4> FieldAroundRow(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field);

// Whether the blue strip lies beside the field's left end: the band a strip's width left of it is
// blue enough.
bool StripBeside(const cv::Mat &bgr, const std::array<cv::Point2f, 4> &field);

// Whether the blue beside the field ends where a plate's strip would: false when the band a
// strip's width further left is mostly blue as well (a white sign on a blue board, a box on a
// blue truck), where the blue says nothing about a plate.
bool StripEnds(const cv::Mat &bgr, const std::array<cv::Point2f, 4> &field);

// Paints the ends of a straightened field picture (its share `marginX` of the width at each end,
// and a pixel or two more) in the paper's brightness: the plate's rim and the strip beside a
// field whose ends sit on the paper's edges go, so the rim's side is not read as a 1.
void ClearFieldEnds(cv::Mat &greyField, float marginX);

// The picture with its edges steepened (an unsharp mask): blurred characters part from each other.
cv::Mat Sharpened(const cv::Mat &grey);

// How sharp a straightened field is: its steepest edges over its contrast (about 1 for a sharp
// step, less as blur widens the edges).
double FieldSharpness(const cv::Mat &greyField);

// How far a field is out of focus: the spread (sigma, field pixels) of the blur sideways and
// downwards, told from its steepest edges. The field is a plate straightened and enlarged, the
// more the smaller the plate and along more than across or the other way round, so a camera's
// blur spreads over more field pixels on a small plate and unevenly. A pixel or so on a sharp
// field; 0 both ways for a picture too small to tell.
struct FocusBlur
{
    double across = 0;
    double down = 0;
};
FocusBlur EstimateFocusBlur(const cv::Mat &greyField);

// A blurred field with the blur undone, one look per likely focus blur: the field is deconvolved
// (Wiener) with two sizes of focus blur, and where its edges show a heavy focus blur
// (EstimateFocusBlur), with that blur as well; the reader takes the look it reads surest. Empty
// for a sharp field, where deconvolution only adds ringing.
std::vector<cv::Mat> Deblurred(const cv::Mat &greyField);

// A field smeared sideways (a moving vehicle, a panning camera: its brightness rises clearly less
// steeply sideways than up or down, where out of focus both soften alike) deconvolved with the
// smear it shows (EstimateSmear). Empty for a sharp field, one out of focus or one that shows no
// smear.
cv::Mat Desmeared(const cv::Mat &greyField);

// The field with a smear along `path` (its length and direction in the field's pixels) undone.
cv::Mat Desmeared(const cv::Mat &greyField, cv::Point2f path);

// A smear found on a field: its length and direction in the field's pixels, and how clearly it
// shows (the share of the field's own edge energy that the edges one smear apart cancel: about a
// half for a clean smear, near 0 for none).
struct Smear
{
    cv::Point2f path;
    double depth = 0;
};

// The smear a moving vehicle leaves on a field: where the picture is smeared along a line, its
// edges come in pairs of opposite sign one smear length apart along it, and the edges' correlation
// with themselves sinks there.
Smear EstimateSmear(const cv::Mat &greyField);
