#include "dialogs/DialogResources.h"

#include "binding/ResourceBinding.h"
#include "dialogs/DialogText.h"

SharedString LoadDialogString(WORD number, int size) {
    return ReadText(size, [number](char* buffer, int n) {
        LoadResourceString(DialogResourceId(number), buffer, n);
    });
}
