/*
 * Loads both strings into locals that live through the modal call, and returns the message box's
 * result unchanged.
 */
#include "dialogs/ResourceMessage.h"

#include "dialogs/DialogResources.h"
#include "mjgui/MessageBox.h"

int ShowResourceMessage(CMJWindow* parent, WORD text, int textSize, WORD caption, int captionSize,
                        UINT style) {
    const SharedString message = LoadDialogString(text, textSize);
    const SharedString title = LoadDialogString(caption, captionSize);
    return CMJMessageBox::DoModal(parent, message, title, style);
}
