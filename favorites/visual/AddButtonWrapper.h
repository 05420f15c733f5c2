// The Add to Favorites button's child control: a plain image button whose text, font and
// picture the window sets after creating it.
#pragma once

#include "mjgui/Button.h"
#include "visual/ControlWrapper.h"

class AddButtonWrapper final : public ControlWrapper {
public:
    explicit AddButtonWrapper(IUnknown* owner);

    CMJWindow* GetControl() override { return &button_; }
    CMJImageButton& Button() { return button_; }

protected:
    ~AddButtonWrapper() override = default;
    void CreateControl(CMJWindow* parent, DWORD id, const POINT& position, const SIZE& size,
                       DWORD style, DWORD extra) override;
    void RefreshControlColors() override;

private:
    CMJImageButton button_;
};
