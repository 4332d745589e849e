// Starts a Windows program as a shell does with a show request (a shortcut's "Run: minimised" or
// "maximised"), waits for it and ends with its exit code: Wine's `start /min` asks for another
// request than a shortcut's.
//
// Usage: launch.exe normal|minimised|maximised PROGRAM.exe
#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputs("usage: launch.exe normal|minimised|maximised PROGRAM.exe\n", stderr);
        return 2;
    }
    const std::wstring request = argv[1];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    if (request == L"normal") {
        startup.wShowWindow = SW_SHOWNORMAL;
    } else if (request == L"minimised") {
        startup.wShowWindow = SW_SHOWMINNOACTIVE;
    } else if (request == L"maximised") {
        startup.wShowWindow = SW_SHOWMAXIMIZED;
    } else {
        std::fwprintf(stderr, L"launch.exe: no show request '%ls'\n", argv[1]);
        return 2;
    }
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"launch.exe: cannot start %ls (error %lu)\n", argv[2],
                      GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
