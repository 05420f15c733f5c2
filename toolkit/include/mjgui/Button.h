// Buttons: push buttons, image buttons with an optional popup menu, radio buttons and groups.
//
// Every button notifies its observers with MJEVENT_CONTROL code MJCODE_CLICKED (param1 the
// control id) when clicked. A button with a popup menu (XMJButton::CreatePopupMenu) opens the
// menu at the press instead: the press event (MJEVENT_MOUSE, MJCODE_MOUSE_DOWN) goes to the
// button's OnEvent first, then the menu opens below the button, and a chosen item is reported
// as MJEVENT_CONTROL code MJCODE_MENU_CHOSEN with the item identifier in param2. Space on such a
// button does the same, with the press at the button's middle.
#pragma once

#include <vector>

#include "mjgui/Export.h"
#include "mjgui/Window.h"

class CMJBitmapImage;
class CMJMenu;

// Window style bits of controls.
inline constexpr DWORD MJWS_VISIBLE = 0x10000000;
inline constexpr DWORD MJWS_DISABLED = 0x08000000;
// image button: one picture drawn on a toolkit face
inline constexpr DWORD MJBS_CENTER = 0x00000300;

// Extra word of CMJImageButton::Create.
// the button's text stands right of its picture
inline constexpr DWORD MJIB_TEXT_BESIDE_IMAGE = 0x2;

class MJGUI_API XMJButton : public CMJControl {
public:
    XMJButton();
    ~XMJButton() override;

    // Creates the button's popup menu (once; later calls return the same menu). The button
    // owns it.
    CMJMenu* CreatePopupMenu();
    CMJMenu* GetPopupMenu() const;
    // Raises the click as if the user clicked (for keyboard handlers and automation).
    void Click();

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    void InstallPopup();
    // The button's widget was clicked (mouse release or Space).
    void Clicked();
    CMJMenu* m_popup;
};

class MJGUI_API CMJButton : public XMJButton {
public:
    CMJButton();
    ~CMJButton() override;
    // A push button labelled text. style: MJWS_VISIBLE, MJWS_DISABLED.
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height, LPCSTR text,
                DWORD style = MJWS_VISIBLE);
};

class MJGUI_API XMJImageButton : public XMJButton {
public:
    // The smallest size that shows the picture (one face) and the text.
    void GetMinimumSize(SIZE* size) const;
    SIZE GetMinimumSize() const;
};

// An image button. With a four-face image (the default) the image holds four faces of equal
// height stacked vertically: released, pushed, hot (mouse over) and disabled; pixels of
// magenta RGB(255, 0, 255) show the face colour. With MJBS_CENTER in the style the image is one
// picture drawn on a face the toolkit paints (raised when released, sunken when pushed).
class MJGUI_API CMJImageButton : public XMJImageButton {
public:
    CMJImageButton();
    ~CMJImageButton() override;

    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                DWORD style = MJWS_VISIBLE, DWORD extra = 0, DWORD reserved = 0);

    // Takes the image over: the button deletes it (and any previous one). Null removes it.
    void SetButtonImage(CMJBitmapImage* image);
    // Loads the image of a bitmap resource ID; FALSE when it cannot be loaded.
    BOOL SetButtonImage(DWORD resourceId);
    const CMJBitmapImage* GetButtonImage() const;
    void SetButtonFaceColor(COLORREF color);
    COLORREF GetButtonFaceColor() const;
    // Shows the button pushed (TRUE) or released.
    void SetPushed(BOOL pushed);
    BOOL IsPushed() const;

private:
    friend struct ImageButtonAccess;
    CMJBitmapImage* m_image;
};

class MJGUI_API CMJRadioBtn : public XMJButton {
public:
    CMJRadioBtn();
    ~CMJRadioBtn() override;
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height, LPCSTR text,
                DWORD style = MJWS_VISIBLE);
    void SetCheck(BOOL checked);
    BOOL GetCheck() const;
};

// Keeps exactly one of its radios checked when the user clicks one. Radios are not owned.
class MJGUI_API CMJRadioGroup {
public:
    CMJRadioGroup();
    ~CMJRadioGroup();
    CMJRadioGroup(const CMJRadioGroup&) = delete;
    CMJRadioGroup& operator=(const CMJRadioGroup&) = delete;

    void AddRadio(CMJRadioBtn* radio);
    void RemoveAll();
    int GetCount() const;
    // Checks the radio and clears the others (programmatic: no click is raised).
    void SetSelected(CMJRadioBtn* radio);
    void SetSelectedIndex(int index);
    CMJRadioBtn* GetSelected() const;
    // Index in the order added, -1 when none is checked.
    int GetSelectedIndex() const;

private:
    friend class CMJRadioBtn;
    std::vector<CMJRadioBtn*> m_radios;
};
