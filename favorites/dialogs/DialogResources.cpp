/*
 * Fetches dialog strings by number, leaving buffer handling and termination to ReadText.
 */
#include "DialogResources.h"

#include "DialogText.h"
#include "ResourceBinding.h"

SharedString LoadDialogString(WORD number, int size) {
    return ReadText(size, [number](char* buffer, int n) {
        LoadResourceString(DialogResourceId(number), buffer, n);
    });
}
