// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// In-process figures of the real windows; prints them (goals: keystroke median under 50
// microseconds, opening the decoder at most 1.10 times a bare window's opening); asserts nothing.
//  - keystroke to display in the converter window: a key's character reaching the parameter
//    number's edit to the converted boxes painted;
//  - the same in the decoder window: a key reaching its entry to the decoded boxes and the reason
//    line painted;
//  - opening the decoder window, as its system-menu item does, until it is painted, against
//    opening a bare window of the same size with one edit the same way, alternating.
// With the program's path as argument it also prints the program's size (goal: under 1 MB).
//
//   keystroke_benchmark.exe [kova-pb-dp.exe] [keystrokes] [opens]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "application.h"
#include "message_loop.h"

namespace {

constexpr double GoalMicroseconds = 50;
constexpr double OpenGoalRatio = 1.10;

// The time of `work` in microseconds, by the performance counter.
double Time(const std::function<void()>& work) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    work();
    LARGE_INTEGER end{};
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at((values.size() - 1) / 2);
}

void Report(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&values](double share) {
        return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
    };
    std::printf("%s over %zu: median %.1f us, p90 %.1f us, p99 %.1f us, max %.1f us\n", what,
                values.size(), at(0.5), at(0.9), at(0.99), values.back());
}

struct Keystrokes {
    std::vector<double> updated;  // key to the boxes' new texts
    std::vector<double> painted;  // the above, then painted
};

// Types `keystrokes` keys into `entry` of `window`, alternating `character` and a backspace, so
// that every key changes the entry.
Keystrokes TypeInto(HWND window, HWND entry, wchar_t character, int keystrokes) {
    Keystrokes measured;
    for (int key = 0; key < keystrokes; ++key) {
        const wchar_t typed = key % 2 == 0 ? character : L'\b';
        double updated = 0;
        const double painted = Time([&] {
            updated = Time([&] { SendMessageW(entry, WM_CHAR, typed, 0); });
            // The handler ran inside the edit's change notification; now paint what it wrote.
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        });
        measured.updated.push_back(updated);
        measured.painted.push_back(painted);
        win32::DispatchPendingMessages();
    }
    return measured;
}

void PrintKeystrokeFigure(const char* figure, const char* shown, const Keystrokes& measured) {
    const double median = Median(measured.painted);
    std::printf(
        "figure: %s: key to the %s painted, in-process (median of %zu; boxes updated %.1f us) | "
        "%.1f us | under 50 us | %s\n",
        figure, shown, measured.painted.size(), Median(measured.updated), median,
        median < GoalMicroseconds ? "met" : "NOT met");
}

// A bare window of the decoder's size with one edit, created, shown and painted, then closed:
// the least any window opened from a menu costs.
double OpenBareWindow(HINSTANCE instance) {
    static constexpr wchar_t ClassName[] = L"KovaBareDecoder";
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, ClassName, &existing) == FALSE) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // NOLINT: the system's arrow
        windowClass.hbrBackground =
            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = ClassName;
        RegisterClassExW(&windowClass);
    }
    HWND window = nullptr;
    const double opened = Time([&] {
        RECT frame{0, 0, decoder_layout::ClientSize.width, decoder_layout::ClientSize.height};
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        window =
            CreateWindowExW(0, ClassName, L"bare", WS_OVERLAPPEDWINDOW, decoder_layout::Position.x,
                            decoder_layout::Position.y, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 104, 72,
                        177, 21, window, nullptr, instance, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    });
    DestroyWindow(window);
    win32::DispatchPendingMessages();
    return opened;
}

// The decoder window opened as its system-menu item does, until it is painted, then closed.
double OpenDecoder(Application& application) {
    const double opened = Time([&] {
        application.OpenDecoder();
        UpdateWindow(application.Form2()->Handle());
    });
    SendMessageW(application.Form2()->Handle(), WM_CLOSE, 0, 0);
    win32::DispatchPendingMessages();
    return opened;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int keystrokes = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int opens = argc > 3 ? std::atoi(argv[3]) : 41;
    if (keystrokes < 1 || opens < 1) {
        std::fprintf(stderr, "usage: %s [kova-pb-dp.exe] [keystrokes, opens: at least 1]\n",
                     argv[0]);
        return 2;
    }
    if (argc > 1) {
        std::error_code error;
        const auto size = std::filesystem::file_size(argv[1], error);
        if (!error) {
            std::printf("program size: %llu bytes (%.0f KiB; goal under 1 MB)\n",
                        static_cast<unsigned long long>(size), static_cast<double>(size) / 1024);
        }
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Application application(instance, TForm1::OnClose::KeepMessageLoop);
    TForm1& form1 = application.Form1();
    form1.Show(SW_SHOWNORMAL);
    win32::DispatchPendingMessages();

    // The converter window: a digit, then a backspace; the entry stays short and every key
    // converts.
    HWND number = form1.Control(layout::Edit1);
    SetFocus(number);
    SendMessageW(number, EM_SETSEL, 0, -1);
    SendMessageW(number, WM_CHAR, L'1', 0);
    const Keystrokes converter = TypeInto(form1.Handle(), number, L'5', keystrokes);
    Report("converter window: key to boxes updated (edit, conversion, box texts)",
           converter.updated);
    Report(
        "converter window: keystroke to display (the above, then painted; goal: median under "
        "50 us)",
        converter.painted);

    // Opening the decoder window and a bare window in turn, after one of each not counted.
    std::vector<double> decoderOpens;
    std::vector<double> bareOpens;
    static_cast<void>(OpenDecoder(application));
    static_cast<void>(OpenBareWindow(instance));
    for (int open = 0; open < opens; ++open) {
        decoderOpens.push_back(OpenDecoder(application));
        bareOpens.push_back(OpenBareWindow(instance));
    }
    Report("decoder window: opened and painted", decoderOpens);
    Report("bare window of its size with one edit: opened and painted", bareOpens);

    // The decoder window: seven digits typed, then a digit and a backspace in turn, so that
    // every key changes what it shows: the value, then the reason.
    application.OpenDecoder();
    TForm2& decoder = *application.Form2();
    HWND entry = decoder.Control(decoder_layout::Edit1);
    SetWindowTextW(entry, L"A0 86 01 0");
    SendMessageW(entry, EM_SETSEL, 10, 10);
    win32::DispatchPendingMessages();
    const Keystrokes decoding = TypeInto(decoder.Handle(), entry, L'0', keystrokes);
    Report("decoder window: key to boxes and reason updated", decoding.updated);
    Report(
        "decoder window: keystroke to display (the above, then painted; goal: median under "
        "50 us)",
        decoding.painted);

    // The figures with their goals, for the table of every benchmark (scripts/bench.sh).
    PrintKeystrokeFigure("Win32 keystroke", "boxes", converter);
    PrintKeystrokeFigure("Win32 decoder keystroke", "boxes and reason line", decoding);
    const double decoderMedian = Median(decoderOpens);
    const double bareMedian = Median(bareOpens);
    const double ratio = decoderMedian / bareMedian;
    std::printf(
        "figure: Win32 decoder open: its system-menu item to the window painted, in-process, / a "
        "bare window of its size with one edit (median of %d) | %.2fx (%.1f / %.1f ms) | at most "
        "1.10x | %s\n",
        opens, ratio, decoderMedian / 1000, bareMedian / 1000,
        ratio <= OpenGoalRatio ? "met" : "NOT met");
    return 0;
}
