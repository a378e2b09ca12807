// The exports of libalpr_processor.so: one recogniser per process, built by InitializeALPR and
// deleted by ReleaseALPR; every call is serialised, so callers on several threads are safe.

#include "alprapi.h"
#include "charreader.h"
#include "platefield.h"
#include "platefinder.h"
#include "platereader.h"
#include "platesyntax.h"
#include "readingcheck.h"
#include "resultxml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#ifdef _OPENMP
#include <omp.h>
#endif

#define ALPR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace fs = std::filesystem;

// Size the white field is straightened to before reading (480 x 110 mm).
const cv::Size FieldSize(352, 80);
// A plate read with less confidence than this is not reported.
constexpr double MinReportedConfidence = 50;
// The same for a field found without the blue strip beside it.
constexpr double MinStriplessConfidence = 85;
// The same for a field with blue beside it that runs on further than a strip.
constexpr double MinOpenStripConfidence = 60;
// A reading this sure is not looked at again.
constexpr double SureConfidence = 90;

fs::path hostFolder()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : exe.parent_path();
}

// "key = value" lines; others and comments are skipped.
std::map<std::string, std::string> readConfig(const fs::path &file)
{
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    const auto trim = [](std::string s) {
        const char *blanks = " \t\r\n";
        s.erase(0, s.find_first_not_of(blanks));
        s.erase(s.find_last_not_of(blanks) + 1);
        return s;
    };
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.front() == ';' || line.front() == '#')
            continue;
        values[trim(line.substr(0, equals))] = trim(line.substr(equals + 1));
    }
    return values;
}

double configNumber(const std::map<std::string, std::string> &config, const char *key, double fallback)
{
    const auto it = config.find(key);
    if (it == config.end())
        return fallback;
    char *end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    return end != it->second.c_str() ? value : fallback;
}

// The folder of this library (the program's own folder when installed beside it).
fs::path libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&hostFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    const fs::path file = fs::canonical(info.dli_fname, error);
    return error ? fs::path() : file.parent_path();
}

// The trained character classifier in the runtime folder beside this library or the host.
std::string charModelFile(const fs::path &host)
{
    for (const fs::path &folder : {libraryFolder(), host}) {
        std::error_code error;
        const fs::path file = folder / "alpr_runtime" / "platechars.yml.gz";
        if (!folder.empty() && fs::is_regular_file(file, error))
            return file.string();
    }
    return {};
}

// The model: the host's runtime folder first, then where Debian puts it.
std::string tessdataFolder(const fs::path &host)
{
    for (const fs::path &folder :
         {host / "alpr_runtime" / "tessdata", fs::path("/usr/share/tesseract-ocr/5/tessdata"),
          fs::path("/usr/share/tesseract-ocr/4.00/tessdata")}) {
        std::error_code error;
        if (fs::is_regular_file(folder / "eng.traineddata", error))
            return folder.string();
    }
    return {};
}

struct Recogniser
{
    int topn = 1;
    int maxInputWidth = 3000;
    int maxInputHeight = 3000;
    bool mustMatch = true;
    PlateFinderOptions finder;
    PlateReader reader;
    CharReader characters;
};

std::mutex g_mutex;
std::unique_ptr<Recogniser> g_recogniser;
std::string g_configFile; // named by the host; empty: the file beside the host program

// The line recogniser is not steady on a narrow letter (J, I) or a figure near a look-alike: the
// field is read at a few scales and each reading scores by how many of them agree.
struct ReadScale
{
    int height;
    double widen;
};
constexpr int CharacterHeight = 56;
const ReadScale ReadScales[] = {{32, 1.3}, {40, 1.3}, {56, 1.0}};

// The readings whose characters (`boxes`, one per character) are spaced in the plate's groups, at
// most `limit`.
std::vector<PlateReading> spacedAsPlate(std::vector<PlateReading> readings,
                                        const std::vector<cv::Rect> &boxes, int limit)
{
    std::vector<MarkSpan> spans;
    for (const cv::Rect &box : boxes)
        spans.push_back({box.x, box.x + box.width});
    KeepSpacedAsPlate(readings, spans);
    if (int(readings.size()) > limit)
        readings.resize(std::size_t(limit));
    return readings;
}

// The field is read by the character classifier. Only when its row of marks came out one short
// or one too many for a plate (characters run together, or torn apart) and neither the marks nor
// the windows read as a plate does the line recogniser read the field instead. Without
// `lineReader` the classifier's reading of the marks is all (the slow reading through windows,
// too, is left out).
std::vector<PlateReading> readField(Recogniser &recogniser, const cv::Mat &field, bool lineReader = true)
{
    int marks = 0;
    std::vector<PlateReading> byCharacters =
        recogniser.characters.read(field, recogniser.topn, &marks, lineReader);
    if (!byCharacters.empty() || !lineReader || marks < 4 || marks > 10)
        return byCharacters;
    // Each reading scores by the mean of its confidences at the scales, a scale that read
    // otherwise counting nothing.
    std::map<std::string, double> votes;
    std::vector<cv::Rect> boxes;
    for (const ReadScale &scale : ReadScales) {
        boxes.clear();
        const std::vector<ReadSymbol> symbols =
            recogniser.reader.read(field, scale.height, scale.widen, &boxes);
        std::vector<PlateReading> readings =
            spacedAsPlate(PlateReadings(symbols, -1), boxes, recogniser.topn);
        if (readings.empty() && !recogniser.mustMatch && !symbols.empty()) {
            PlateReading raw;
            for (const ReadSymbol &symbol : symbols) {
                raw.text += symbol.best;
                raw.confidence += symbol.confidence / double(symbols.size());
            }
            readings.push_back(raw);
        }
        for (const PlateReading &reading : readings)
            votes[reading.text] += reading.confidence / std::size(ReadScales);
    }
    // The line readings miss a character now and then; read character by character, a reading
    // with every character the field shows stands on its own confidence.
    boxes.clear();
    const std::vector<ReadSymbol> characters =
        recogniser.reader.readCharacters(field, CharacterHeight, &boxes);
    const std::vector<PlateReading> ranked = Ranked(votes, 1);
    if (!characters.empty() && (ranked.empty() || characters.size() != ranked.front().text.size())) {
        for (const PlateReading &reading :
             spacedAsPlate(PlateReadings(characters, -1), boxes, recogniser.topn))
            votes[reading.text] = std::max(votes[reading.text], reading.confidence);
    }
    return Ranked(votes, recogniser.topn);
}

// The readings of a found region, the surest of a few looks (or one with a last character the
// surest lost, WholeReading): the field as found; the field with its sides put on the paper's
// edges, framed again round its row of characters (an end moved out past a character it cut, the
// ends leaning as the characters do) and its ends cleared; the same sharpened and, when blurred,
// deblurred. Where no look is sure, several looks reading the same plate make it surer. The line
// recogniser and the classifier's windows, slow, read the first look only, and the field framed
// again where that moved its ends: on the others they read no more. `reframed`, when given,
// receives the field framed round its row where that moved its left end (the looks after the
// first are read on it), and is left alone otherwise.
std::vector<PlateReading> readRegion(Recogniser &recogniser, const cv::Mat &picture, const cv::Mat &grey,
                                     const PlateRegion &region,
                                     std::array<cv::Point2f, 4> *reframed = nullptr)
{
    std::vector<PlateReading> best = readField(recogniser, WarpPlateField(picture, region, FieldSize));
    if (!best.empty() && best.front().confidence >= SureConfidence)
        return best;
    std::vector<std::vector<PlateReading>> looked{best};
    PlateRegion refined = region;
    const std::array<cv::Point2f, 4> onPaper = RefineField(grey, region.field);
    refined.field = FieldAroundRow(grey, onPaper);
    if (reframed && refined.field[0] != onPaper[0])
        *reframed = refined.field;
    cv::Mat field = WarpPlateField(picture, refined, FieldSize);
    ClearFieldEnds(field, FieldMarginX);
    // The deblurred looks, slow to make, are made only once the plain ones read unsure: the field
    // with its smear undone, then with focus blurs undone.
    std::vector<cv::Mat> looks{field, Sharpened(field)};
    const std::size_t plainLooks = looks.size();
    // The looks' surest readings, for their agreement. The field as found is left out: where the
    // refinement leaves the sides where they were, it is the same picture as the refined look.
    std::vector<PlateReading> lookReadings;
    // A field framed again round its row shows what the first look's frame cut or skewed: the
    // line recogniser and the windows read it as well.
    const bool framedAgain = refined.field != onPaper;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const bool whole = framedAgain && looks[i].data == field.data;
        std::vector<PlateReading> readings = readField(recogniser, looks[i], whole);
        if (!readings.empty())
            lookReadings.push_back(readings.front());
        looked.push_back(readings);
        if (!readings.empty() && (best.empty() || readings.front().confidence > best.front().confidence))
            best = std::move(readings);
        if (!best.empty() && best.front().confidence >= SureConfidence)
            break;
        if (i + 1 == plainLooks) {
            cv::Mat desmeared = Desmeared(field);
            if (!desmeared.empty())
                looks.push_back(std::move(desmeared));
            for (cv::Mat &look : Deblurred(field))
                looks.push_back(std::move(look));
        }
    }
    best = WholeReading(std::move(best), looked);
    AddLooksAgreement(best, lookReadings);
    if (int(best.size()) > recogniser.topn)
        best.resize(std::size_t(recogniser.topn));
    return best;
}

bool overlaps(const RecognisedPlate &plate, const PlateRegion &region)
{
    std::vector<cv::Point> polygon;
    for (const RecognisedPlate::Corner &corner : plate.corners)
        polygon.emplace_back(corner.x, corner.y);
    cv::Point2f centre(0, 0);
    for (const cv::Point2f &p : region.corners)
        centre += p * 0.25f;
    return cv::pointPolygonTest(polygon, centre, false) >= 0;
}

std::vector<RecognisedPlate> recognise(Recogniser &recogniser, cv::Mat picture)
{
    double scale = 1.0;
    if (picture.cols > recogniser.maxInputWidth || picture.rows > recogniser.maxInputHeight) {
        scale = std::min(double(recogniser.maxInputWidth) / picture.cols,
                         double(recogniser.maxInputHeight) / picture.rows);
        cv::resize(picture, picture, cv::Size(), scale, scale, cv::INTER_AREA);
    }
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    std::vector<RecognisedPlate> plates;
    for (const PlateRegion &region : FindPlateRegions(picture, recogniser.finder)) {
        // A region on a plate already read is read again only while that reading is unsure: the
        // finder may have found the plate twice, first a part of it (a field cut short at a
        // shadow) and then the whole of it.
        RecognisedPlate *seen = nullptr;
        for (RecognisedPlate &plate : plates) {
            if (overlaps(plate, region))
                seen = &plate;
        }
        if (seen && seen->candidates.front().confidence >= SureConfidence)
            continue;
        std::array<cv::Point2f, 4> field = region.field;
        const std::vector<PlateReading> readings = readRegion(recogniser, picture, grey, region, &field);
        // A white field without the blue strip beside it is most often a sign or a card: its
        // reading must be surer. So is one whose blue runs on past the strip (a board, a truck).
        // A field found short of its first character may have the strip beside it once its left
        // end is moved out.
        const bool strip = region.strip || (field != region.field && StripBeside(picture, field));
        if (region.strip)
            field = region.field;
        double least = MinStriplessConfidence;
        if (strip)
            least = StripEnds(picture, field) ? MinReportedConfidence : MinOpenStripConfidence;
        if (readings.empty() || readings.front().confidence < least)
            continue;
        if (seen && readings.front().confidence <= seen->candidates.front().confidence)
            continue;
        RecognisedPlate plate;
        for (const PlateReading &reading : readings)
            plate.candidates.push_back({reading.text, reading.confidence});
        for (int i = 0; i < 4; ++i) {
            plate.corners[std::size_t(i)] = {cvRound(region.corners[std::size_t(i)].x / scale),
                                             cvRound(region.corners[std::size_t(i)].y / scale)};
        }
        if (seen)
            *seen = plate;
        else
            plates.push_back(plate);
    }
    // The surest reading first: a window that shows one plate shows that one.
    std::stable_sort(plates.begin(), plates.end(), [](const RecognisedPlate &a, const RecognisedPlate &b) {
        return a.candidates.front().confidence > b.candidates.front().confidence;
    });
    return plates;
}

// Largest picture decoded: a header can claim any size, and decoding allocates what it claims.
constexpr long long MaxPicturePixels = 50'000'000;

// The size a JPEG or PNG header gives, without decoding; false for other data or a cut header.
bool pictureSize(const uint8_t *data, std::size_t size, long long *width, long long *height)
{
    if (size >= 24 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        const auto be32 = [data](std::size_t at) {
            return (long long)data[at] << 24 | (long long)data[at + 1] << 16 | data[at + 2] << 8 |
                   data[at + 3];
        };
        *width = be32(16);
        *height = be32(20);
        return true;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    std::size_t at = 2;
    while (at + 9 < size) {
        if (data[at] != 0xFF)
            return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t(data[at + 2]) << 8 | data[at + 3];
        // Start of frame (any kind but the Huffman, arithmetic-coding and restart tables).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            *height = data[at + 5] << 8 | data[at + 6];
            *width = data[at + 7] << 8 | data[at + 8];
            return true;
        }
        at += 2 + length;
    }
    return false;
}

char *copyText(const std::string &text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

PMyData makeResult(const std::vector<RecognisedPlate> &plates, int topn, const std::string &error)
{
    auto *data = new TMyData;
    data->PlateString = copyText(WritePlateString(plates));
    data->PlateXML = copyText(WriteLicensePlateResult(plates, topn));
    data->LastError = copyText(error);
    return data;
}

PMyData recogniseImage(const cv::Mat &picture)
{
    std::lock_guard lock(g_mutex);
    if (!g_recogniser)
        return makeResult({}, 0, "recogniser not initialised");
    if (picture.empty())
        return makeResult({}, g_recogniser->topn, "picture cannot be decoded");
    return makeResult(recognise(*g_recogniser, picture), g_recogniser->topn, {});
}

} // namespace

ALPR_EXPORT int32_t InitializeALPR(PALPRInit init)
{
    std::lock_guard lock(g_mutex);
#ifdef _OPENMP
    // A plate is a few hundred pixels: the line recogniser's worker threads cost more than they
    // save, and their busy waiting takes cores from the rest of the program.
    omp_set_max_active_levels(0);
#endif
    auto recogniser = std::make_unique<Recogniser>();
    recogniser->topn = init && init->topn > 0 ? std::min(init->topn, 20) : 1;
    const fs::path host = hostFolder();
    const std::map<std::string, std::string> config =
        readConfig(g_configFile.empty() ? host / "alpr.conf" : fs::path(g_configFile));
    recogniser->maxInputWidth = std::max(320, int(configNumber(config, "max_detection_input_width", 3000)));
    recogniser->maxInputHeight = std::max(240, int(configNumber(config, "max_detection_input_height", 3000)));
    recogniser->mustMatch = configNumber(config, "must_match_pattern", 1) != 0;
    recogniser->finder.maxAngleDegrees = configNumber(config, "max_plate_angle_degrees", 15);
    const std::string data = tessdataFolder(host);
    if (data.empty() || !recogniser->reader.open(data) || !recogniser->characters.open(charModelFile(host))) {
        g_recogniser.reset();
        return 1;
    }
    g_recogniser = std::move(recogniser);
    return 0;
}

ALPR_EXPORT int32_t SetALPRConfigFile(const char *path)
{
    std::lock_guard lock(g_mutex);
    g_configFile = path ? path : "";
    return 0;
}

ALPR_EXPORT PMyData StartALPR(PImageSource source)
{
    if (!source || !source->MyImageFile)
        return recogniseImage({});
    return recogniseImage(cv::imread(source->MyImageFile, cv::IMREAD_COLOR));
}

ALPR_EXPORT PMyData StartALPR2(const uint8_t *jpegData, int32_t size)
{
    if (!jpegData || size <= 0)
        return recogniseImage({});
    long long width = 0;
    long long height = 0;
    if (pictureSize(jpegData, std::size_t(size), &width, &height) && width * height > MaxPicturePixels)
        return recogniseImage({});
    const cv::Mat bytes(1, size, CV_8U, const_cast<uint8_t *>(jpegData));
    cv::Mat picture;
    try {
        picture = cv::imdecode(bytes, cv::IMREAD_COLOR);
    } catch (const cv::Exception &) {
        picture.release();
    }
    return recogniseImage(picture);
}

ALPR_EXPORT int32_t FreeResult(PMyData data)
{
    if (!data)
        return 1;
    std::free(data->PlateString);
    std::free(data->PlateXML);
    std::free(data->LastError);
    delete data;
    return 0;
}

ALPR_EXPORT int32_t ReleaseALPR()
{
    std::lock_guard lock(g_mutex);
    g_recogniser.reset();
    return 0;
}

// A sign of life for installers: the library loads and answers.
ALPR_EXPORT int32_t TestFun()
{
    return 1;
}
