#pragma once
#include <oaidl.h>

class CGameDialog;

// True when a navigation asks for the game: the address, up to its first NUL, holds
// "client=1" exactly (case-sensitive) anywhere. A variant without a string holds nothing.
bool IsGameAddress(const VARIANT* url);

// The one game window, made hidden on first use.
CGameDialog* GetGameWindow();

// Opens the address in the game window, brings that to the front, then hides the login window.
void OpenGameWindow(const wchar_t* url);

// After a confirmed server choice: the game window ends, the login window comes back and
// reloads the page the game was asked for from.
void ReturnToServerChoice();
