#pragma once

// What the game window asks of whoever runs it.
class IGameWindowOwner {
public:
    // After a confirmed server choice: the game window ends (this very object is freed,
    // nothing of it may be touched after the call) and the login window comes back.
    virtual void ReturnToServerChoice() = 0;

protected:
    ~IGameWindowOwner() = default;
};
