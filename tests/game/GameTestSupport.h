#pragma once
#include "tests/support/MessagePump.h"
#include <windows.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class CGameDialog;

// The game window as a hand-off leaves it, without a page: made, shown, activated.
CGameDialog* ShowGameWindow();

// Sends a button's click notification to its dialog, as the button does when clicked.
void SendCommand(HWND dialog, int id);

// While it lives, runs `action` every few milliseconds inside whatever loop runs (a modal
// dialog's, a menu's) until the action reports that it is done.
class TimedAction {
public:
    explicit TimedAction(std::function<bool()> action);
    ~TimedAction();
    TimedAction(const TimedAction&) = delete;
    TimedAction& operator=(const TimedAction&) = delete;

    bool Done() const { return m_bDone; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);

    std::function<bool()> m_action;
    UINT_PTR m_nTimer;
    bool m_bDone = false;
};

// While it lives, answers the next confirmation dialog with one of its buttons
// (IDC_CONFIRM_OK or IDC_CONFIRM_CANCEL) and keeps the question it asked.
class ConfirmationAnswer {
public:
    explicit ConfirmationAnswer(int buttonId);

    bool Answered() const { return m_action.Done(); }
    const std::wstring& Question() const { return m_question; }

private:
    bool Answer(int buttonId);

    std::wstring m_question;
    TimedAction m_action;
};

// Sets the system's work area for the time it lives, as a taskbar elsewhere would.
class WorkAreaOverride {
public:
    explicit WorkAreaOverride(const RECT& area);
    ~WorkAreaOverride();
    WorkAreaOverride(const WorkAreaOverride&) = delete;
    WorkAreaOverride& operator=(const WorkAreaOverride&) = delete;

private:
    RECT m_saved{};
};

// Whether another program could register this key without modifiers right now.
bool IsHotKeyFree(UINT virtualKey);
// Whether the notification area holds the icon with this window and id.
bool HasTrayIcon(HWND hwnd, UINT id);
// Takes a quit request out of the queue; its exit code, or -1 when none was posted.
int TakeQuitCode();

// A window's rectangle in screen coordinates, and a child's in its parent's client ones.
RECT WindowRect(HWND hwnd);
RECT ChildRect(HWND child);
// The WS_VISIBLE bit, which a child keeps while its hidden parent hides it.
bool HasVisibleStyle(HWND hwnd);

// Names each case of a table-driven test after its row's `name`.
struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

// Rectangles as x, y, width, height, compared and printed by the tests.
RECT XYWH(int x, int y, int width, int height);
bool operator==(const RECT& a, const RECT& b);
void PrintTo(const RECT& rc, std::ostream* os);
