// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/TimeStretch.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <rubberband/RubberBandStretcher.h>

#include "platform/audio/SoundFileReader.h"
#include "platform/audio/StretchedClip.h"

namespace platform {
namespace {

// At 44.1 kHz, 1024 frames is about 23 ms of input.
constexpr int kBlock = 1024; // input frames handed to the stretcher at a time

using RubberBand::RubberBandStretcher;

// Per-channel buffers of a fixed size, with the pointer array the stretcher takes.
struct Planar {
    // The pointers are taken once the vectors are built, and the vectors are never resized, so the
    // pointers stay valid.
    Planar(int channels, int frames)
        : data(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames)))
    {
        for (auto& channel : data)
            pointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

// Takes what the stretcher has ready, dropping its first SKIP frames (the start delay).
void drain(RubberBandStretcher& stretcher, Planar& buffer, std::int64_t& skip, StretchedClip& out)
{
    const int capacity = static_cast<int>(buffer.data.front().size());
    // Retrieval continues until the stretcher has nothing left, at most one buffer's capacity at a
    // time.
    for (int available = stretcher.available(); available > 0; available = stretcher.available()) {
        const auto got = static_cast<std::int64_t>(stretcher.retrieve(buffer.pointers.data(), std::min(available, capacity)));
        // The start delay is skipped across retrievals. With skip 300 and 1024 frames got, 724 are
        // appended from offset 300. With skip 1500, all 1024 are dropped and 476 remain to skip.
        const std::int64_t dropped = std::min(skip, got);
        skip -= dropped;
        if (got == dropped)
            continue;
        std::vector<const float*> from;
        for (float* channel : buffer.pointers)
            from.push_back(channel + dropped);
        out.append(from.data(), got - dropped);
    }
}

} // namespace

std::int64_t stretchedFrames(std::int64_t frames, int speedTenths)
{
    // For example, 44100 frames at speed 15 gives 29400 frames, and at speed 8 gives 55125.
    return std::llround(static_cast<double>(frames) * 10.0 / speedTenths);
}

Status timeStretch(SoundFileReader& input, int speedTenths, StretchEngine engine, StretchedClip& out)
{
    try {
        const int channels = input.channels();
        // Real-time mode lets output be retrieved while input is still fed, with no study pass
        // over the whole file first. The time ratio is 10 / speed, so speed 20 gives 0.5, with the
        // pitch scale left at 1.0.
        RubberBandStretcher::Options options = RubberBandStretcher::OptionProcessRealTime
            | (engine == StretchEngine::Finer ? RubberBandStretcher::OptionEngineFiner : RubberBandStretcher::OptionEngineFaster);
        if (channels > 1)
            options |= RubberBandStretcher::OptionChannelsTogether;
        RubberBandStretcher stretcher(
            static_cast<std::size_t>(input.rate()), static_cast<std::size_t>(channels), options, 10.0 / speedTenths, 1.0);
        // The stretcher's process size is limited to kBlock, matching each call to process()
        // below.
        stretcher.setMaxProcessSize(kBlock);

        // block starts zeroed and is not yet written, so the pad loop below feeds silence.
        Planar block(channels, kBlock);
        Planar output(channels, 4 * kBlock);
        std::vector<float> interleaved(static_cast<std::size_t>(kBlock * channels));
        std::int64_t skip = static_cast<std::int64_t>(stretcher.getStartDelay());

        // The stretcher's preferred lead-in of silence, so the clip's first frame comes out
        // whole once the start delay is dropped.
        for (int pad = static_cast<int>(stretcher.getPreferredStartPad()); pad > 0; pad -= kBlock) {
            stretcher.process(block.pointers.data(), static_cast<std::size_t>(std::min(pad, kBlock)), false);
            drain(stretcher, output, skip, out);
        }
        std::int64_t read = 0;
        bool last = false;
        while (!last) {
            // Returning here skips complete(), so a cancelled OUT stays incomplete.
            if (out.isCancelled())
                return success();
            const auto got = input.read(interleaved.data(), kBlock);
            if (!got)
                return got.error();
            const std::int64_t n = got.value();
            read += n;
            // The last block is either a short read or the one that reaches the known length. With
            // 2048 frames, the second full read of 1024 already counts as last, so the stretcher
            // is told of the end without an empty extra read.
            last = n < kBlock || read >= input.frames();
            // The samples are deinterleaved into the per-channel layout the stretcher takes.
            for (std::int64_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    block.data[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]
                        = interleaved[static_cast<std::size_t>(i * channels + c)];
            stretcher.process(block.pointers.data(), static_cast<std::size_t>(n), last);
            drain(stretcher, output, skip, out);
        }
        // If the stretcher gave fewer frames than the computed length, complete() pads them with
        // silence; append() has already dropped any excess.
        out.complete();
        return success();
    } catch (const std::bad_alloc&) {
        return Error { Error::Code::Other, "not enough memory to stretch " + input.path() };
    } catch (const std::exception& e) {
        return Error { Error::Code::Other, "stretching " + input.path() + " failed: " + e.what() };
    }
}

} // namespace platform
