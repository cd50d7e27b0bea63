// The portal's host is a build setting, so this definition lives alone: a build for
// another portal recompiles only this file.
#include "login/CLoginActiveDlg.h"

#ifndef QUILLMOOR_LOGIN_HOST
#define QUILLMOOR_LOGIN_HOST L"127.0.0.1:8731"
#endif

const wchar_t* CLoginActiveDlg::LoginPageAddress() {
    return L"http://" QUILLMOOR_LOGIN_HOST L"/quillmoor/loginexe/index.html";
}
