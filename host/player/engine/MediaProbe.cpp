/*
 * Runs a file through a paused playbin and gathers its facts from the messages on the pipeline's
 * bus. Tag lists go to a TitleWatch, and missing-plugin messages become readable decoder names.
 * The loop ends at preroll, an error, the end of the stream, the deadline or cancellation, and
 * what was gathered by then is returned. The signal handler can run on GStreamer's own threads, so
 * it shares just an atomic flag with the probing thread.
 */
#include "engine/MediaProbe.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

std::string FirstTitle(const GstTagList* tags) {
    gchar* title = nullptr;
    // GStreamer hands out its own copy of the string, which is why it is freed here once text
    // holds it. A null list counts as one without a title.
    if (tags == nullptr || !gst_tag_list_get_string_index(tags, GST_TAG_TITLE, 0, &title)) {
        return std::string();
    }
    std::string text = title != nullptr ? title : "";
    g_free(title);
    return text;
}

// Set once the pipeline plugs the Matroska demuxer (also WebM's); read after it has stopped.
void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory != nullptr && std::strcmp(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)),
                                          "matroskademux") == 0) {
        // The demuxer is plugged from a streaming thread while the probe waits on the bus, hence
        // the atomic.
        static_cast<std::atomic<bool>*>(data)->store(true);
    }
}

// The titles as the sinks hear them. The Matroska demuxer gives the file's own title (the
// segment's, a tag for all of it) with global scope, and with stream scope each track's name and
// the tags aimed at one track; in other formats a stream's title is the file's (Vorbis comments,
// ID3 through the parser, MP4's).
class TitleWatch {
public:
    void Hear(const GstTagList* tags) {
        const std::string title = FirstTitle(tags);
        if (title.empty()) {
            return;
        }
        std::string& kept =
            gst_tag_list_get_scope(tags) == GST_TAG_SCOPE_GLOBAL ? global_ : stream_;
        // The first title of each scope stays; later ones of the same scope are ignored.
        if (kept.empty()) {
            kept = title;
        }
    }

    // A global title wins. Without one, a Matroska file whose track is named "Audio" gives an
    // empty title, while an Ogg file gives the title its stream carried.
    std::string Title(bool matroska) const {
        return !global_.empty() || matroska ? global_ : stream_;
    }

private:
    std::string global_;
    std::string stream_;
};

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// "H.264 video" for a missing decoder of video/x-h264; empty for a missing element of another
// kind (a sink, a source for the address).
std::string MissingDecoderName(GstMessage* message) {
    // For "gstreamer|1.0|app|H.264 decoder|decoder-video/x-h264" the text after the marker is
    // "video/x-h264", which parses as caps. A detail that ends in another kind, such as
    // "urisource-", has no marker and gives an empty name.
    gchar* detail = gst_missing_plugin_message_get_installer_detail(message);
    // gstreamer|1.0|APPLICATION|DESCRIPTION|decoder-CAPS
    const std::string text = detail != nullptr ? detail : "";
    g_free(detail);
    const std::string marker = "|decoder-";
    const size_t at = text.find(marker);
    if (at == std::string::npos) {
        return std::string();
    }
    GstCaps* caps = gst_caps_from_string(text.substr(at + marker.size()).c_str());
    if (caps == nullptr) {
        return std::string();
    }
    // Caps that are empty or ANY hold no structure, so there would be no first one to read below.
    if (gst_caps_get_size(caps) == 0) {
        gst_caps_unref(caps);
        return std::string();
    }
    // The name belongs to the caps, so it is copied before they are released.
    const std::string media = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    gchar* description = gst_pb_utils_get_codec_description(caps);
    gst_caps_unref(caps);
    std::string name = description != nullptr ? description : media;
    g_free(description);
    // The profile in parentheses ("H.264 (High Profile)") says more than a user needs here.
    const size_t profile = name.find(" (");
    if (profile != std::string::npos && profile > 0) {
        name.erase(profile);
    }
    // The kind comes from the caps, since the codec description need not tell it; any other media
    // type keeps the bare name.
    if (StartsWith(media, "video/")) {
        return name + " video";
    }
    if (StartsWith(media, "audio/")) {
        return name + " audio";
    }
    if (StartsWith(media, "text/") || StartsWith(media, "subpicture/")) {
        return name + " subtitles";
    }
    return name;
}

// Two audio tracks of the same codec give one entry, and the empty name of a missing element that
// is no decoder is left out.
void AddOnce(std::vector<std::string>& list, const std::string& text) {
    if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

GstElement* FakeSink() {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink != nullptr) {
        g_object_set(sink, "sync", FALSE, nullptr);
    }
    return sink;
}

}  // namespace

MediaFacts ProbeMediaFile(const std::string& path, const std::atomic<bool>& cancelled,
                          int timeoutMs) {
    MediaFacts facts;
    // Unlike gst_init, this returns false on failure instead of ending the program.
    if (!gst_init_check(nullptr, nullptr, nullptr)) {
        return facts;
    }
    gst_pb_utils_init();
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    GstElement* playbin = uri != nullptr ? gst_element_factory_make("playbin", nullptr) : nullptr;
    if (playbin == nullptr) {
        g_free(uri);
        return facts;
    }
    // The new sinks carry floating references, which playbin takes over, so they are not released
    // here.
    g_object_set(playbin, "uri", uri, "audio-sink", FakeSink(), "video-sink", FakeSink(),
                 "text-sink", FakeSink(), nullptr);
    g_free(uri);
    std::atomic<bool> matroska{false};
    g_signal_connect(playbin, "deep-element-added", G_CALLBACK(OnElementAdded), &matroska);

    TitleWatch titles;
    GstBus* bus = gst_element_get_bus(playbin);
    // PAUSED makes each sink take its first buffer without playing on. The change usually finishes
    // later, and ASYNC_DONE announces it.
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool prerolled = false;
    while (!prerolled && !cancelled.load() && std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 50 ms lets the loop look at cancelled and the deadline even when
        // the bus is silent.
        GstMessage* message = gst_bus_timed_pop(bus, 50 * GST_MSECOND);
        if (message == nullptr) {
            continue;
        }
        switch (GST_MESSAGE_TYPE(message)) {
            case GST_MESSAGE_TAG: {
                GstTagList* tags = nullptr;
                gst_message_parse_tag(message, &tags);
                titles.Hear(tags);
                gst_tag_list_unref(tags);
                break;
            }
            case GST_MESSAGE_ELEMENT:
                if (gst_is_missing_plugin_message(message)) {
                    AddOnce(facts.missingDecoders, MissingDecoderName(message));
                }
                break;
            case GST_MESSAGE_ASYNC_DONE:
            // An error ends the wait like a preroll does; titles and decoder names heard before it
            // are kept.
            case GST_MESSAGE_ERROR:
            case GST_MESSAGE_EOS:
                prerolled = true;
                break;
            default:
                break;
        }
        gst_message_unref(message);
    }
    // Going to NULL stops the streaming threads, so nothing writes to the flag on this stack frame
    // afterwards. A pipeline must also be in this state before its last reference goes.
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(playbin);
    facts.title = titles.Title(matroska.load());
    return facts;
}

std::string MissingDecoderText(const std::vector<std::string>& missingDecoders) {
    if (missingDecoders.empty()) {
        return std::string();
    }
    std::string text = "No decoder for " + missingDecoders.front();
    for (size_t i = 1; i < missingDecoders.size(); ++i) {
        // Three names read "A, B and C": at i = 1 the separator is a comma, at i = 2, the last, it
        // is " and ".
        text += (i + 1 == missingDecoders.size() ? " and " : ", ") + missingDecoders[i];
    }
    return text;
}
