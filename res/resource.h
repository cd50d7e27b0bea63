#pragma once
// Resource ids: the one table of them. The resource script and the code include it; the
// art tools and the whole-program tests read it through res/tools/resource_ids.py, which
// takes only `#define NAME number` lines.

// Dialog templates
#define IDD_LOGIN_DIALOG 102
#define IDD_GAME_DIALOG 131
#define IDD_LOGIN_ACTIVE 132
#define IDD_CONFIRM_DIALOG 172
#define IDD_CLEAN_CACHE 173

// Icon
#define IDR_MAINFRAME 128

// Bitmaps
#define IDB_TITLE_BAND 136
#define IDB_LOGO 141
#define IDB_CONFIRM_BACK 177
#define IDB_VEIL 187

// PNG images and button strips (resource type "PNG")
#define IDP_LOGIN_FRAME 155
#define IDP_LOGIN_CLOSE 160
#define IDP_LOGIN_MINIMIZE 162
#define IDP_BTN_BOSS 164
#define IDP_BTN_CLOSE 166
#define IDP_BTN_FULL 167
#define IDP_BTN_MAX 168
#define IDP_BTN_MIN 169
#define IDP_BTN_REFRESH 170
#define IDP_BTN_SERVER 171
#define IDP_CONFIRM_OK 175
#define IDP_CONFIRM_CANCEL 176
#define IDP_BTN_NORMAL 189
#define IDP_BTN_CLEAN 1000

// Controls
#define IDC_BROWSER 1000
// login panel (132)
#define IDC_LOGIN_CLOSE 1005
#define IDC_LOGIN_MINIMIZE 1006
// game window (131)
#define IDC_GAME_CLOSE 1001
#define IDC_GAME_LOGO 1002
#define IDC_GAME_MIN 1003
#define IDC_GAME_FULL 1004
#define IDC_GAME_BOSS 1005
#define IDC_GAME_CLEAN 1006
#define IDC_GAME_REFRESH 1007
#define IDC_GAME_SERVER 1008
#define IDC_GAME_MAX 1009
#define IDC_GAME_NORMAL 1011
#define ID_TRAY_EXIT 1013
// confirmation (172)
#define IDC_CONFIRM_TITLE 1002
#define IDC_CONFIRM_TEXT 1003
#define IDC_CONFIRM_OK 1008
#define IDC_CONFIRM_CANCEL 1009
// cache veil (173)
#define IDC_CLEAN_TIP 1002
#define IDC_CLEAN_FRAME 1009
