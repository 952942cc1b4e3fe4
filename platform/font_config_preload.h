#pragma once
#include <thread>

namespace platform {

// Reads the system's font configuration (fontconfig: dozens of XML files, then the font caches) on a second
// thread while the main thread connects to the display and sets up the application. Read on the main thread,
// at the first font registered or measured, it is the largest single step of a start. fontconfig sets up its
// configuration once, safely from any thread. Join() waits for it (the destructor too).
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    void Join();

private:
    std::thread thread_;
};

}  // namespace platform
