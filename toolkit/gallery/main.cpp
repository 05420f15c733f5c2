// The toolkit's gallery: one view per kind of control, a dialog built from a template, a
// popup menu and a tree with images. "gallery --screenshot DIR" writes one PNG per view.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mjgui/mjgui.h"

namespace {

// ---- Images drawn at run time

// Four faces stacked vertically (released, pushed, hot, disabled) with a magenta background.
CMJBitmapImage* MakeFaceStrip(int width, int height) {
    auto* strip = new CMJBitmapImage;
    // The four faces share one bitmap: for a 70 x 20 button it is 70 x 80, with faces starting at
    // 0, 20, 40 and 60.
    strip->CreateCompatible(nullptr, width, height * 4);
    CMJMemoryDC dc;
    dc.SelectBitmap(strip);
    const COLORREF faces[4] = {RGB(40, 90, 160), RGB(20, 50, 110), RGB(70, 130, 210),
                               RGB(150, 150, 150)};
    for (int i = 0; i < 4; ++i) {
        const int top = i * height;
        // The whole cell is filled first and the face is then drawn 2 pixels smaller on each side,
        // which leaves a magenta border. In a 70 x 20 strip the second face covers x 2 to 68 and y
        // 22 to 38.
        dc.FillSolidRect(RECT{0, top, width, top + height}, RGB(255, 0, 255));
        dc.FillSolidRect(RECT{2, top + 2, width - 2, top + height - 2}, faces[i]);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBackgroundTransparent(TRUE);
        dc.TextOut(6, top + 3, "OPTIONS");
        // A downward arrow at the right.
        CMJPen white(MJPEN_SOLID, 1, RGB(255, 255, 255));
        dc.SelectPen(&white);
        // Each row starts one pixel later and ends one pixel earlier than the row above, which
        // makes the point. At width 70 the first row runs from x 56 to 64 and the last from 59 to
        // 61.
        for (int row = 0; row < 4; ++row) {
            dc.DrawLine(width - 14 + row, top + 8 + row, width - 6 - row, top + 8 + row);
        }
    }
    return strip;
}

// A strip of 16 x 16 icons: coloured discs on a mask-coloured background.
HIMAGELIST MakeIconList(int count) {
    CMJBitmapImage strip;
    strip.CreateCompatible(nullptr, 16 * count, 16);
    CMJMemoryDC dc;
    dc.SelectBitmap(&strip);
    dc.FillSolidRect(RECT{0, 0, 16 * count, 16}, RGB(255, 128, 255));
    for (int i = 0; i < count; ++i) {
        // The remainder is taken before the addition or subtraction, which keeps each part within
        // 0 to 255 for larger counts too. Icon 5 gets 300 % 256 = 44, 120 + 200 % 136 = 184 and
        // 200 - 150 % 200 = 50.
        const COLORREF c = RGB(60 * i % 256, 120 + 40 * i % 136, 200 - 30 * i % 200);
        // Two overlapping rectangles, 10 x 10 and 6 x 14, approximate a disc with stepped corners.
        dc.FillSolidRect(RECT{16 * i + 3, 3, 16 * i + 13, 13}, c);
        dc.FillSolidRect(RECT{16 * i + 5, 1, 16 * i + 11, 15}, c);
    }
    // The mask colour must equal the fill colour above, or the background would show around the
    // icons. The caller destroys the list.
    return MJImageListFromBitmap(strip.GetHandle(), 16, RGB(255, 128, 255));
}

// ---- The dialog template of the dialog view

const MJDialogItemTemplate kItems[] = {
    {0xFFFF, "STATIC", "&Title:", 0x50000000, 0, 7, 9, 40, 8},
    {1018, "EDIT", "Morning news", 0x50810080, 0, 50, 7, 130, 12},
    {0xFFFF, "STATIC", "&Folder:", 0x50000000, 0, 7, 27, 40, 8},
    {1025, "COMBOBOX", "", 0x50210102, 0, 50, 25, 130, 60},
    {1004, "BUTTON", "&Beginning of Clip", 0x50030009, 0, 7, 46, 90, 10},
    {1049, "BUTTON", "&Position:", 0x50010009, 0, 7, 60, 50, 10},
    {1000, "EDIT", "12:30.0", 0x50810880, 0, 60, 58, 60, 12},
    {1, "BUTTON", "OK", 0x50010001, 0, 76, 80, 50, 14},
    {2, "BUTTON", "Cancel", 0x50010000, 0, 130, 80, 50, 14},
};
// The item count is taken from the array, so a new row in kItems needs no change here. The ids in
// the rows must match those that GalleryDialog::InitDialog attaches to.
const MJDialogTemplate kDialog = {"Add To Favorites",
                                  0x80C800C0,
                                  0,
                                  0,
                                  187,
                                  101,
                                  "MS Sans Serif",
                                  8,
                                  sizeof kItems / sizeof kItems[0],
                                  kItems};
constexpr DWORD kDialogId = 0x7FFF0001;

// Answers the toolkit's lookup by id from the constant above and gives null for another id. It
// must stay alive while it is the installed provider; main therefore uninstalls it before the
// block that holds it ends.
class GalleryResources : public MJResourceProvider {
public:
    const MJDialogTemplate* FindDialogTemplate(DWORD id) override {
        return id == kDialogId ? &kDialog : nullptr;
    }
    // No bitmap comes from resources: the gallery draws its images itself.
    bool FindBitmapData(DWORD, const BYTE**, size_t*) override { return false; }
};

// InitDialog ties the member objects to the template's items by id, and HandleEvent turns a click
// on OK or Cancel into the result of DoModal.
class GalleryDialog : public CMJDialog {
public:
    explicit GalleryDialog(CMJWindow* parent) : CMJDialog(kDialogId, parent) {}
    BOOL InitDialog() override {
        m_folder.AttachWindowItem(1025, this);
        for (const char* name : {"Music", "News", "Sports", "Comedy"}) {
            m_folder.AddString(name);
        }
        // Looking the index up by text makes the choice independent of the order in which the list
        // keeps its entries.
        m_folder.SetSelection(m_folder.GetStringIndex("News"));
        m_position.AttachWindowItem(1049, this);
        m_beginning.AttachWindowItem(1004, this);
        m_group.AddRadio(&m_position);
        m_group.AddRadio(&m_beginning);
        m_group.SetSelected(&m_position);
        m_ok.AttachWindowItem(1, this);
        m_cancel.AttachWindowItem(2, this);
        // The dialog observes the clicks of these two buttons but not those of the radio buttons,
        // because HandleEvent closes the dialog on a click it receives.
        m_ok.AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
        m_cancel.AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
        return TRUE;
    }
    BOOL HandleEvent(CMJEvent& e) override {
        if (e.GetType() == MJEVENT_CONTROL && e.GetCode() == MJCODE_CLICKED) {
            // A source other than m_ok counts as Cancel, so a further observed button would need
            // its own case here.
            EndDialog(e.GetSource() == &m_ok ? IDOK : IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }

private:
    CMJPopupList m_folder;
    CMJRadioBtn m_position;
    CMJRadioBtn m_beginning;
    CMJRadioGroup m_group;
    CMJButton m_ok;
    CMJButton m_cancel;
};

// ---- Views

struct View {
    std::string name;
    std::unique_ptr<CMJFrame> frame;
    std::vector<std::unique_ptr<CMJWindow>> controls;
    template <typename T>
    T* Add() {
        // The view owns the control, and the caller gets a plain pointer to it. The pointer stays
        // valid when the vector grows, since only the unique_ptr moves. T needs a default
        // constructor and CMJWindow as a base.
        controls.push_back(std::make_unique<T>());
        return static_cast<T*>(controls.back().get());
    }
};

// The frame is created but not shown here; main shows the frames once all the views are built.
std::unique_ptr<CMJFrame> NewFrame(const char* title, int width, int height) {
    auto frame = std::make_unique<CMJFrame>();
    frame->Create(nullptr, title, MJFRAME_CAPTION, 100, 100, width, height);
    return frame;
}

void BuildButtons(View& v) {
    v.frame = NewFrame("Buttons", 320, 200);
    v.Add<CMJButton>()->Create(1, v.frame.get(), 10, 10, 90, 26, "&Push me");
    v.Add<CMJButton>()->Create(2, v.frame.get(), 110, 10, 90, 26, "Disabled",
                               MJWS_VISIBLE | MJWS_DISABLED);
    auto* options = v.Add<CMJImageButton>();
    options->Create(3, v.frame.get(), 10, 50, 70, 20, 0x11000000, 0, 0);
    // The face size given here matches the button's 70 x 20.
    options->SetButtonImage(MakeFaceStrip(70, 20));
    auto* add = v.Add<CMJImageButton>();
    add->Create(4, v.frame.get(), 90, 48, 150, 24, 0x11008300, MJIB_TEXT_BESIDE_IMAGE, 0);
    auto* icon = new CMJBitmapImage;
    icon->CreateCompatible(nullptr, 16, 16);
    {
        // The inner block ends the memory DC before the bitmap is given to the button and copied,
        // so the bitmap is no longer selected in a DC by then.
        CMJMemoryDC dc;
        dc.SelectBitmap(icon);
        dc.FillSolidRect(RECT{0, 0, 16, 16}, RGB(255, 0, 255));
        // A flat 12 x 4 bar and an upright 4 x 12 bar cross in the middle to form a plus sign.
        dc.FillSolidRect(RECT{2, 6, 14, 10}, RGB(0, 140, 0));
        dc.FillSolidRect(RECT{6, 2, 10, 14}, RGB(0, 140, 0));
    }
    add->SetButtonImage(icon);
    add->SetTitle("Add to Favorites");
    auto* pushed = v.Add<CMJImageButton>();
    pushed->Create(5, v.frame.get(), 250, 48, 24, 24, 0x10000700, 0, 0);
    // The second button gets a bitmap of its own, so the two buttons do not share one image
    // object.
    auto* copy = new CMJBitmapImage;
    copy->CopyFrom(icon->GetHandle());
    pushed->SetButtonImage(copy);
    pushed->SetPushed(TRUE);
    auto* r1 = v.Add<CMJRadioBtn>();
    auto* r2 = v.Add<CMJRadioBtn>();
    r1->Create(6, v.frame.get(), 10, 90, 140, 22, "&Beginning of Clip");
    r2->Create(7, v.frame.get(), 10, 116, 140, 22, "&Position:");
    r2->SetCheck(TRUE);
}

void BuildInputs(View& v) {
    v.frame = NewFrame("Inputs", 360, 260);
    auto* label = v.Add<CMJText>();
    label->Create(1, v.frame.get(), 10, 14, 60, 20, "&Title:");
    auto* edit = v.Add<CMJEdit>();
    edit->Create(2, v.frame.get(), 80, 10, 260, 24);
    edit->SetText("Evening concert");
    auto* ro = v.Add<CMJEdit>();
    ro->Create(3, v.frame.get(), 80, 40, 120, 24, MJWS_VISIBLE | MJES_READONLY);
    ro->SetText("1:02:03.4");
    auto* popup = v.Add<CMJPopupList>();
    popup->Create(4, v.frame.get(), 80, 70, 260, 24);
    for (const char* name : {"Rock", "Jazz", "Blues"}) {
        popup->AddString(name);
    }
    popup->SetSelection(popup->GetStringIndex("Jazz"));
    auto* list = v.Add<CMJListBox>();
    list->Create(5, v.frame.get(), 10, 104, 200, 140, MJWS_VISIBLE | MJLBS_SORT);
    for (const char* name : {"Weather", "Cooking show", "Afternoon jazz", "Breaking news"}) {
        list->AddString(name);
    }
    // The list sorts its entries, so index 1 is "Breaking news", after "Afternoon jazz". In the
    // order of the calls above it would have been "Cooking show".
    list->SetSelection(1);
    auto* custom = v.Add<XMJCustomText>();
    // The box is 120 x 20 pixels, narrow enough for the text to be cut with an ellipsis.
    custom->Create(6, v.frame.get(), RECT{220, 110, 340, 130}, 0x10000200,
                   "A custom text that is too long", MJTEXT_END_ELLIPSIS | MJTEXT_VCENTER);
}

void BuildTree(View& v, HIMAGELIST images) {
    v.frame = NewFrame("Tree", 260, 300);
    auto* tree = v.Add<CMJTreeControl>();
    tree->Create(5201, v.frame.get(), 0, 0, 260, 300 - 30, 0x10008300, 0x33);
    // The tree uses the list that main created, and main destroys it after the views. The image
    // numbers below go up to 5, the last of the six icons.
    tree->SetImageList(images);
    const DWORD music = tree->InsertItem(MJ_TREE_ROOT, "Music", 5);
    tree->InsertItem(music, "Morning jazz", 1);
    tree->InsertItem(music, "Rock radio", 2);
    const DWORD news = tree->InsertItem(MJ_TREE_ROOT, "News", 5);
    tree->InsertItem(news, "World report", 3);
    tree->InsertItem(MJ_TREE_ROOT, "Empty folder", 4);
    // Music is opened while News stays closed, so one picture shows both states.
    tree->Expand(music);
    tree->SelectItem(news);
}

// Drawing with device contexts in the paint event.
class DrawingFrame : public CMJFrame {
public:
    // Paint is handled here in full; other events go on to CMJFrame, which the frame needs for its
    // normal behaviour.
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() != MJEVENT_WINDOW || e.GetCode() != MJCODE_WINDOW_PAINT) {
            return CMJFrame::OnEvent(e);
        }
        CMJPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        dc.FillRect(client, CMJDrawHelper::Get3dFaceBrush());
        const RECT well{0, 0, client.right, client.bottom / 2};
        dc.FillRect(well, CMJDrawHelper::GetWindowBrush());
        // This first call returns the pen the DC came with, which is put back below. The next
        // SelectPen would return the shadow pen, so its result is not kept.
        HPEN old = dc.SelectPen(CMJDrawHelper::Get3dShadowPen());
        // Dark lines at the top and left with light ones at the bottom and right make the well
        // look sunken. The right line is drawn at client.right - 1, the last column inside the
        // window.
        dc.DrawLine(0, 0, client.right, 0);
        dc.DrawLine(0, 0, 0, well.bottom);
        dc.SelectPen(CMJDrawHelper::Get3dHighlightPen());
        dc.DrawLine(0, well.bottom, client.right, well.bottom);
        dc.DrawLine(client.right - 1, 0, client.right - 1, well.bottom);
        dc.SelectPen(old);
        dc.SelectFont(CMJDrawHelper::GetControlsFont());
        dc.SetBackgroundTransparent(TRUE);
        dc.TextOut(10, 10, "Drawing: fills, 3-D lines, text and a transparent blit");
        CMJBitmapImage icons;
        icons.CreateCompatible(nullptr, 32, 16);
        {
            // The bitmap has to leave this DC before source can select it below, because GDI lets
            // a bitmap be selected into one memory DC at a time. The inner block sees to that.
            CMJMemoryDC mem;
            mem.SelectBitmap(&icons);
            mem.FillSolidRect(RECT{0, 0, 32, 16}, RGB(255, 0, 255));
            mem.FillSolidRect(RECT{4, 4, 12, 12}, RGB(200, 30, 30));
            mem.FillSolidRect(RECT{20, 2, 30, 14}, RGB(30, 30, 200));
        }
        CMJMemoryDC source;
        source.SelectBitmap(&icons);
        // Magenta is skipped in the copy, so just the 8 x 8 red and the 10 x 12 blue rectangle
        // appear on the face colour.
        dc.Blit(10, well.bottom + 10, 32, 16, &source, 0, 0, RGB(255, 0, 255));
        return TRUE;
    }
};

void BuildDrawing(View& v) {
    // NewFrame makes a plain CMJFrame, so this view creates its own frame type with the same style
    // and position.
    auto frame = std::make_unique<DrawingFrame>();
    frame->Create(nullptr, "Drawing", MJFRAME_CAPTION, 100, 100, 360, 160);
    v.frame = std::move(frame);
}

bool Screenshot(CMJWindow* window, const std::string& dir, const std::string& name) {
    const std::string path = dir + "/" + name + ".png";
    const bool ok = MJRenderWindowToPng(window, path.c_str()) != FALSE;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

}  // namespace

// The exit status is 0 on success, 1 when a picture could not be written or the scripted dialog
// did not end with OK, and 2 for wrong arguments.
int main(int argc, char** argv) {
    std::string screenshotDir;
    for (int i = 1; i < argc; ++i) {
        // The directory is consumed along with the option by ++i. An option without a directory
        // after it falls through to the usage message, and if it is given twice, the last one
        // counts.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshotDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: gallery [--screenshot DIR]\n");
            return 2;
        }
    }
    MJGuiInitialize(0);
    int status = 0;
    {
        // This block makes the menu, the views and the provider go away before MJGuiTerminate is
        // called.
        GalleryResources resources;
        MJSetResourceProvider(&resources);
        HIMAGELIST images = MakeIconList(6);

        // The number must cover the indexes used below; another view needs it raised.
        std::vector<View> views(4);
        views[0].name = "buttons";
        BuildButtons(views[0]);
        views[1].name = "inputs";
        BuildInputs(views[1]);
        views[2].name = "tree";
        BuildTree(views[2], images);
        views[3].name = "drawing";
        BuildDrawing(views[3]);

        CMJMenu menu;
        menu.CreatePopup();
        menu.AppendItem(-1, 2003, "&Play Favorite");
        menu.AppendSeparator(-1);
        menu.AppendItem(-1, 2001, "&Add to Favorites...");
        menu.AppendItem(-1, 2012, "&Save Current Place...");
        menu.EnableItem(2012, FALSE);
        menu.AppendItem(-1, 2000, "&Organize Favorites...");
        menu.SetDefaultItem(2003, TRUE);

        for (View& v : views) {
            v.frame->Show(TRUE);
        }
        if (!screenshotDir.empty()) {
            std::error_code ignored;
            // An error here is not reported by itself: if the directory is missing, the pictures
            // cannot be written, and that sets the status.
            std::filesystem::create_directories(screenshotDir, ignored);
            MJGuiProcessPendingEvents();
            for (View& v : views) {
                // The bits are combined, so one failure stays in the status while the remaining
                // views are still written.
                status |= Screenshot(v.frame.get(), screenshotDir, v.name) ? 0 : 1;
            }
            const std::string menuPath = screenshotDir + "/menu.png";
            const bool menuOk = MJRenderMenuToPng(&menu, menuPath.c_str()) != FALSE;
            std::printf("%s %s\n", menuOk ? "wrote" : "FAILED", menuPath.c_str());
            status |= menuOk ? 0 : 1;
            GalleryDialog dialog(views[0].frame.get());
            // The script is queued first because DoModal does not return until the dialog ends. It
            // runs inside that call, so the locals it captures by reference are still alive. Its
            // click on OK goes through HandleEvent and makes DoModal return IDOK.
            MJAutomationOnNextDialog([&](MJAutoDialog& d) {
                status |= Screenshot(d.GetWindow(), screenshotDir, "dialog") ? 0 : 1;
                d.Click(IDOK);
            });
            if (dialog.DoModal() != IDOK) {
                status = 1;
            }
        } else {
            // Interactive: the dialog first, then the views until the loop is quit.
            GalleryDialog dialog(views[0].frame.get());
            dialog.DoModal();
            MJTrackPopupMenu(menu.GetHandle(), 200, 200, views[0].frame.get());
            MJGuiRunMessageLoop();
        }
        // The views go first, because the tree still uses the image list that is destroyed next.
        views.clear();
        MJImageListDestroy(images);
        MJSetResourceProvider(nullptr);
    }
    MJGuiTerminate();
    return status;
}
