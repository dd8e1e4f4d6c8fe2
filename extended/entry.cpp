extern "C" int orrOverlayPlaceholder() { return 0; }
