// A library without a "SetDLLAccessPath" export.
extern "C" __attribute__((visibility("default"))) int PlainLibraryAnswer() {
    return 42;
}
