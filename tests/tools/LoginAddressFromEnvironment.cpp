// The launcher that the whole-program tests run differs from the shipped one in this
// file alone: its portal's host comes from QUILLMOOR_TEST_LOGIN_HOST, so that every test
// serves its portal on a port of its own choosing. The linker then leaves the library's
// own definition out.
#include "login/CLoginActiveDlg.h"
#include <cstdlib>
#include <string>

const wchar_t* CLoginActiveDlg::LoginPageAddress() {
    static const std::wstring address = [] {
        const wchar_t* host = ::_wgetenv(L"QUILLMOOR_TEST_LOGIN_HOST");
        return L"http://" + std::wstring(host ? host : L"") + L"/quillmoor/loginexe/index.html";
    }();
    return address.c_str();
}
