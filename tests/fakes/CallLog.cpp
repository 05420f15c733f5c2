/*
 * Turns calls made on the fakes into records and reads them back as text for tests to compare.
 * Record and RecordQuery append to one vector, so the order of arrival holds across objects, and
 * the text is built only when a reader asks for it, by HostCall::Text. Texts does the filtering
 * for TextsOf and TextsOfObject; of the text readers, only AllTexts shows interface queries. The
 * argument helpers and InterfaceName fix the spelling of what gets logged, so changing their
 * format changes the texts tests compare against.
 */
#include "fakes/CallLog.h"

#include <cstdio>
#include <utility>

#include "favorites/ComponentIds.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/PanelInterfaces.h"
#include "favorites/PlayerInterfaces.h"
#include "favorites/SequencerInterfaces.h"

std::string HostCall::Text() const {
    std::string text = object + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += args[i];
    }
    return text + ")";
}

void CallLog::Record(std::string object, std::string method, std::vector<std::string> args) {
    calls_.push_back(HostCall{std::move(object), std::move(method), std::move(args), false});
}

void CallLog::RecordQuery(std::string object, REFIID iid, bool answered) {
    // The outcome is part of the single argument: an answered query for IPlayerSite reads
    // HostContext.QueryInterface(IPlayerSite=ok), a failed one ends in =none).
    calls_.push_back(HostCall{std::move(object),
                              "QueryInterface",
                              {InterfaceName(iid) + (answered ? "=ok" : "=none")},
                              true});
}

std::vector<std::string> CallLog::Texts(const std::function<bool(const HostCall&)>& keep) const {
    std::vector<std::string> texts;
    for (const HostCall& call : calls_) {
        // An empty keep accepts everything; it has to be tested first because calling an empty
        // std::function throws.
        if (!call.query && (!keep || keep(call)))
            texts.push_back(call.Text());
    }
    return texts;
}

std::vector<std::string> CallLog::AllTexts() const {
    std::vector<std::string> texts;
    for (const HostCall& call : calls_)
        texts.push_back(call.Text());
    return texts;
}

std::vector<std::string> CallLog::TextsOf(const std::vector<std::string>& methods) const {
    // Names must match exactly, and an empty list of methods yields no texts.
    return Texts([&](const HostCall& call) {
        for (const std::string& method : methods) {
            if (call.method == method)
                return true;
        }
        return false;
    });
}

std::vector<std::string> CallLog::TextsOfObject(const std::string& object) const {
    return Texts([&](const HostCall& call) { return call.object == object; });
}

// Whole texts are compared, arguments included, so "PlayerControl.Stop()" counts only calls
// recorded without arguments.
size_t CallLog::Count(const std::string& text) const {
    size_t count = 0;
    for (const HostCall& call : calls_) {
        if (!call.query && call.Text() == text)
            ++count;
    }
    return count;
}

std::vector<std::string> CallLog::TextsSince(size_t mark) const {
    std::vector<std::string> texts;
    // The mark is an index into the whole log, queries included, so queries are skipped only while
    // walking on from it. A mark past the end, such as one taken before Clear, gives an empty
    // list.
    for (size_t i = mark; i < calls_.size(); ++i) {
        if (!calls_[i].query)
            texts.push_back(calls_[i].Text());
    }
    return texts;
}

std::string Arg(DWORD value) {
    return std::to_string(value);
}

std::string Arg(const char* text) {
    return text ? std::string(text) : std::string("null");
}

std::string HexArg(DWORD value) {
    // The prefix, eight digits and terminator take 11 of the 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string PtrArg(const void* pointer) {
    return pointer ? "ptr" : "null";
}

std::string InterfaceName(REFIID iid) {
    static const std::pair<const IID*, const char*> kNames[] = {
        {&IID_IUnknown, "IUnknown"},
        {&IID_IAggregatable, "IAggregatable"},
        {&IID_IPlayerSite, "IPlayerSite"},
        {&IID_IPlayer, "IPlayer"},
        {&IID_IPlayerControl, "IPlayerControl"},
        {&IID_IPlayerNotifier, "IPlayerNotifier"},
        {&IID_IPlayerErrorSource, "IPlayerErrorSource"},
        {&IID_IPlayerSettings, "IPlayerSettings"},
        {&IID_IPreferences, "IPreferences"},
        {&IID_IPlayerStateSink, "IPlayerStateSink"},
        {&IID_IPlaybackTimeSink, "IPlaybackTimeSink"},
        {&IID_IPlaybackErrorSink, "IPlaybackErrorSink"},
        {&IID_IDataBuffer, "IDataBuffer"},
        {&IID_IPropertySet, "IPropertySet"},
        {&IID_IScanSequencer, "IScanSequencer"},
        {&IID_IScanSequencerAdvise, "IScanSequencerAdvise"},
        {&IID_IScanSequencerSink, "IScanSequencerSink"},
        {&IID_IFavoritesManager, "IFavoritesManager"},
        {&IID_ICommandTarget, "ICommandTarget"},
        {&IID_IPlayerSiteSink, "IPlayerSiteSink"},
        {&IID_IFavoritePlayer, "IFavoritePlayer"},
        {&IID_IFavoritesObserver, "IFavoritesObserver"},
        {&IID_IPanelSite, "IPanelSite"},
        {&IID_ICommandTargetRegistry, "ICommandTargetRegistry"},
        {&IID_IGeometryHook, "IGeometryHook"},
        {&IID_IPanel, "IPanel"},
    };
    for (const auto& [id, name] : kNames) {
        if (IsEqualGUID(*id, iid))
            return name;
    }
    // An ID missing from the table is spelled out: 32 digits, four hyphens and two braces make 38
    // characters, which fit with the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(iid.Data1), iid.Data2, iid.Data3, iid.Data4[0],
                  iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5],
                  iid.Data4[6], iid.Data4[7]);
    return text;
}
