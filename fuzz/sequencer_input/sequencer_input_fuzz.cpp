// Feeds arbitrary bytes to the sequencer as the scan-time preference and as an item's "URL"
// text (which need not end in a NUL), runs a scan over the item through a fake host, and checks
// that the player was given at most the URL's bytes up to their first NUL.
//
// Input: one byte n, then n bytes of preference text (cut to what is there), then the URL bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "entry/ComponentFactory.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "favorites/SequencerInterfaces.h"
#include "mjgui/Gui.h"
#include "mjgui/Testing.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"

namespace {

const bool g_toolkitOpen = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    MJGuiInitialize(0);
    MJTestSetManualClock(TRUE);
    return true;
}();

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t preferenceLength = std::min<size_t>(data[0], size - 1);
    const std::string preference(reinterpret_cast<const char*>(data + 1), preferenceLength);
    const uint8_t* url = data + 1 + preferenceLength;
    const size_t urlSize = size - 1 - preferenceLength;

    FakeHost host;
    TestHostEnvironment environment;
    host.preferences.values[PREF_SCAN_SECONDS] = preference;

    PropertyBag* item = PropertyBag::Create();
    ByteBuffer* text = ByteBuffer::Create(url, static_cast<ULONG>(urlSize));
    Check(item && text);
    item->AddRef();
    text->AddRef();
    item->SetText("URL", text);
    text->Release();

    auto* sequencer = static_cast<IScanSequencer*>(NewScanSequencer());
    sequencer->AddRef();
    sequencer->SetContext(&host.context);
    sequencer->AddItem(item);
    sequencer->Start(0);

    const std::string bytes(reinterpret_cast<const char*>(url), urlSize);
    const std::string expected = bytes.substr(0, bytes.find('\0'));
    Check(host.control.openedUrl == expected);

    // Scan-time reports across the whole range, then a move and the timer.
    for (DWORD position : {0u, 1000u, 20000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        host.notifier.SendPosition(position);
    MJTestAdvanceClock(100);
    sequencer->Stop(0);
    sequencer->ReleaseContext();
    sequencer->Release();
    item->Release();
    MJTestAdvanceClock(0);
    Check(host.UnbalancedReferences().empty());
    return 0;
}
