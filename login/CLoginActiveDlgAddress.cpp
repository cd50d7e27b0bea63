// The portal's host is a build setting, so this definition lives alone: a build for
// another portal recompiles only this file. CMake writes the host into login/LoginHost.h.
#include "login/CLoginActiveDlg.h"
#include "login/LoginHost.h"

const wchar_t* CLoginActiveDlg::LoginPageAddress() {
    return L"http://" QUILLMOOR_LOGIN_HOST L"/quillmoor/loginexe/index.html";
}
