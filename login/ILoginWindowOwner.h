#pragma once

class CPngDecodeWorker;

// What the login window asks of whoever runs it: the game lives elsewhere.
class ILoginWindowOwner {
public:
    // Opens the address in the game window and brings that to the front; the login
    // window hides once the game window is up.
    virtual void OpenGameWindow(const wchar_t* url) = 0;
    // Whether a game window is on the screen now.
    virtual bool IsGameShown() const = 0;
    // What decodes the login window's art ahead of it, if anything does: null leaves
    // the decode to the window itself.
    virtual CPngDecodeWorker* ArtDecoder() const = 0;

protected:
    ~ILoginWindowOwner() = default;
};
