// The Options button's child control: the OPTIONS image button with its popup menu. The events
// it repeats carry the wrapper's router as their source.
#pragma once

#include "visual/ControlWrapper.h"
#include "visual/OptionsButton.h"

class OptionsButtonWrapper final : public ControlWrapper {
public:
    explicit OptionsButtonWrapper(IUnknown* owner);

    CMJWindow* GetControl() override { return &button_; }
    OptionsButton& Button() { return button_; }
    // Width of the button's image, recorded when the button is created (0 before).
    int ImageWidth() const { return imageWidth_; }

protected:
    ~OptionsButtonWrapper() override = default;
    void CreateControl(CMJWindow* parent, DWORD id, const POINT& position, const SIZE& size,
                       DWORD style, DWORD extra) override;
    void RefreshControlColors() override;

private:
    int imageWidth_ = 0;
    OptionsButton button_;
};
