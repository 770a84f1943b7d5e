// SPDX-License-Identifier: GPL-3.0-or-later
// voicecompare MODEL TAKE: compares a take with its model, as the repeat-read panel does, and
// prints the features, the alignment and the similarity as one JSON object on standard output.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/voice/ContourPainter.h"
#include "platform/Runtime.h"
#include "platform/draw/Surface.h"
#include "platform/voice/AubioVoiceAnalyser.h"
#include "study/compare/VoiceComparison.h"

namespace {

using platform::voice::VoiceFeatures;
using study::compare::VoiceComparison;

// Printed to standard error on a wrong command line and to standard output before the help text.
constexpr const char* kUsage = "usage: voicecompare [--picture PNG [--size WIDTHxHEIGHT]] MODEL TAKE\n";
constexpr const char* kHelp = "Compares a spoken take with its model recording and prints one JSON object:\n"
                              "\n"
                              "  {\"model\": {\"f0\": [...], \"energy\": [...]},\n"
                              "   \"take\": {\"f0\": [...], \"energy\": [...]},\n"
                              "   \"path\": [[i, j], ...], \"similarity\": N, \"measures\": {...}}\n"
                              "\n"
                              "MODEL and TAKE are audio files (WAV, MP3, FLAC, ...; any sample rate, mono or stereo).\n"
                              "f0 is the pitch in Hz and energy the loudness in dB relative to full scale (floor -80),\n"
                              "one value per 10 ms frame, frame i centred at i x 10 ms from the start; f0 is 0 where\n"
                              "the frame is unvoiced or silent. path matches model frame i with take frame j, from\n"
                              "[0, 0] to the last frame of both. similarity runs from 0 (unlike) to 100 (the same);\n"
                              "measures holds the parts it is made of.\n"
                              "\n"
                              "--picture PNG also draws the comparison as the repeat-read panel shows it into the PNG\n"
                              "file (580 x 220 pixels, or the --size given).\n"
                              "\n"
                              "Exit status: 0 on success, 1 when a file cannot be read or the picture cannot be\n"
                              "written, 2 on a wrong command line.\n";

// Writes VALUES with one decimal (whole numbers without it).
void writeNumbers(std::ostream& out, const std::vector<float>& values)
{
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out << ',';
        // Rounds to one decimal: 123.45 gives round(1234.5) / 10 = 123.5. The precision of 4
        // significant digits set in json also applies, so a value of 1000 or more shows no
        // decimal.
        const double rounded = std::round(values[i] * 10.0) / 10.0;
        // -0.0 compares equal to 0.0, so a value such as -0.04 is written as 0.
        out << (rounded == 0.0 ? 0.0 : rounded); // no "-0"
    }
    out << ']';
}

void writeFeatures(std::ostream& out, const VoiceFeatures& f)
{
    // The f0 array comes before the energy array; both hold one value per frame.
    out << "{\"f0\":";
    writeNumbers(out, f.f0);
    out << ",\"energy\":";
    writeNumbers(out, f.energy);
    out << '}';
}

void writeMeasures(std::ostream& out, const VoiceComparison& c)
{
    const auto& s = c.similarity;
    // Writes the similarity parts under snake_case keys, followed by the two median pitches and
    // each recording's speech range as a [first, last] pair.
    out << "{\"sound\":" << s.sound << ",\"melody\":" << s.melody << ",\"mean_distance\":" << s.meanDistance
        << ",\"mean_semitone_difference\":" << s.meanSemitoneDifference << ",\"correlation\":" << s.correlation
        << ",\"coverage\":" << s.coverage << ",\"model_median_hz\":" << c.modelMedianHz << ",\"take_median_hz\":" << c.takeMedianHz
        << ",\"model_speech\":[" << c.modelSpeech.first << ',' << c.modelSpeech.last << "],\"take_speech\":[" << c.takeSpeech.first << ','
        << c.takeSpeech.last << "]}";
}

std::string json(const VoiceFeatures& model, const VoiceFeatures& take, const VoiceComparison& c)
{
    std::ostringstream out;
    // Four significant digits hold for every floating value written into this stream, including
    // the similarity and the measures.
    out.precision(4);
    out << "{\"model\":";
    writeFeatures(out, model);
    out << ",\n\"take\":";
    writeFeatures(out, take);
    out << ",\n\"path\":[";
    for (std::size_t k = 0; k < c.path.size(); ++k)
        out << (k ? "," : "") << '[' << c.path[k].model << ',' << c.path[k].take << ']';
    out << "],\n\"similarity\":" << c.similarity.figure << ",\n\"measures\":";
    writeMeasures(out, c);
    out << "}\n";
    return out.str();
}

struct Options {
    std::vector<std::string> files;
    std::string picture;
    // These defaults are the picture size the help text gives.
    int width = 580, height = 220;
    bool help = false;
};

// The options, or nothing when the command line is wrong.
std::optional<Options> parse(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The help flag may appear anywhere; the check after the loop then refuses any file names
        // given with it.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--picture" && i + 1 < args.size()) {
            o.picture = args[++i];
        } else if (a == "--size" && i + 1 < args.size()) {
            char x = 0;
            std::istringstream in(args[++i]);
            // "640x480" gives 640, 'x', 480 and an exhausted stream; trailing text such as
            // "640x480px" fails the eof test, and either side outside 8..8000 is refused.
            if (!(in >> o.width >> x >> o.height) || x != 'x' || !in.eof() || o.width < 8 || o.height < 8 || o.width > 8000
                || o.height > 8000)
                return std::nullopt;
        } else if (a.starts_with("-")) {
            return std::nullopt;
        } else {
            o.files.push_back(a);
        }
    }
    // Help takes no files; otherwise exactly two, which main relies on when it reads features[0]
    // and features[1].
    if (o.help ? !o.files.empty() : o.files.size() != 2)
        return std::nullopt;
    return o;
}

bool savePicture(const Options& o, const VoiceComparison& comparison, int argc, char** argv)
{
    // Called before the runtime is constructed so the drawing can run without a display; the
    // runtime is created only when a picture is asked for.
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);
    platform::Surface surface(o.width, o.height);
    controls::ContourPainter::paint(surface, &comparison);
    const platform::Status saved = surface.savePng(o.picture);
    if (!saved)
        std::cerr << "voicecompare: " << saved.error().message << '\n';
    return saved.ok();
}

} // namespace

int main(int argc, char** argv)
{
    // Skips argv[0], the program name.
    const std::optional<Options> options = parse({ argv + 1, argv + argc });
    if (!options) {
        std::cerr << kUsage << "(voicecompare --help tells more)\n";
        return 2;
    }
    if (options->help) {
        std::cout << kUsage << '\n' << kHelp;
        return 0;
    }
    const platform::voice::AubioVoiceAnalyser analyser;
    std::vector<VoiceFeatures> features;
    // Files are analysed in command-line order, model first; the first failure ends the run with
    // status 1 and prints no JSON.
    for (const std::string& path : options->files) {
        platform::Result<VoiceFeatures> f = analyser.analyseFile(path);
        if (!f) {
            std::cerr << "voicecompare: " << f.error().message << '\n';
            return 1;
        }
        features.push_back(std::move(f).value());
    }
    const VoiceComparison comparison = study::compare::compareVoices(features[0], features[1]);
    // The picture is written before the JSON; if saving fails, nothing goes to standard output.
    if (!options->picture.empty() && !savePicture(*options, comparison, argc, argv))
        return 1;
    std::cout << json(features[0], features[1], comparison);
    // A failed write to standard output also gives status 1.
    return std::cout.good() ? 0 : 1;
}
