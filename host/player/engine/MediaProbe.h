// What Qt Multimedia does not tell about a media file, read with GStreamer itself: the media's
// own title, and the streams that no installed decoder can play.
//
// Qt merges every tag of a file into one set, so a track's name (a WebM's "Audio") reads as the
// title of the whole file, and a stream without a decoder is left out silently (an H.264 video
// without its decoder plays as a black picture). The probe plays the file up to its first frame
// into fake sinks and looks at each set of tags as it comes, with its scope, in its order.
#pragma once

#include <atomic>
#include <string>
#include <vector>

struct MediaFacts {
    // The title tag of the file: the container's (ID3, a Matroska segment's, MP4), else one
    // that a stream's own metadata carries (Vorbis comments), but never a Matroska track's name
    // or title. UTF-8; empty
    // when the media names none.
    std::string title;
    // Each stream no installed decoder can play, as "H.264 video" or "MPEG-4 AAC audio".
    std::vector<std::string> missingDecoders;
};

// Reads the facts of the file at path. Blocks for as long as GStreamer takes to reach the first
// frame, at most timeoutMs; returns early with what it has when cancelled turns true.
MediaFacts ProbeMediaFile(const std::string& path, const std::atomic<bool>& cancelled,
                          int timeoutMs);

// "No decoder for H.264 video" (and "... and MPEG-4 AAC audio" for more); empty for none.
std::string MissingDecoderText(const std::vector<std::string>& missingDecoders);
