#include "app/startup/FirstCopy.h"

#include <windows.h>

// Qt opens every copy's intro screen at the centre of the screen, exactly over
// the one before, and the other screens are maximised: a second copy would
// hide the first behind windows of the same titles, with a calibration of its
// own, and is most often a second click on the Start-menu entry by a student
// who cannot find the program behind another one. So the first copy comes
// back instead.
namespace {

// Where the first copy leaves its process id for later ones in this session.
// Its handle is never closed: the name goes when the first copy ends.
constexpr wchar_t kFirstCopy[] = L"Local\\org.toro.Toro.FirstCopy";

struct FrontMost
{
    DWORD process;
    HWND window;
};

// EnumWindows lists the top-level windows from the front back.
BOOL CALLBACK findFrontMost(HWND window, LPARAM data)
{
    auto *front = reinterpret_cast<FrontMost *>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != front->process || !IsWindowVisible(window))
        return TRUE;
    front->window = window;
    return FALSE;
}

} // namespace

bool handedToFirstCopy()
{
    HANDLE shared = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD), kFirstCopy);
    if (!shared)
        return false;
    const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
    auto *firstProcess = static_cast<volatile DWORD *>(MapViewOfFile(shared, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(DWORD)));
    if (!firstProcess)
        return false;
    if (first) {
        *firstProcess = GetCurrentProcessId();
        return false;
    }
    // A first copy still starting has no window yet; it shows its own in front.
    FrontMost front{*firstProcess, nullptr};
    EnumWindows(findFrontMost, reinterpret_cast<LPARAM>(&front));
    if (front.window) {
        if (IsIconic(front.window))
            ShowWindow(front.window, SW_RESTORE);
        // Windows lets a program just started by the user hand the foreground on.
        SetForegroundWindow(front.window);
    }
    return true;
}
