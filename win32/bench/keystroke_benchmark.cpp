// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Keystroke to display, in-process: the time from a key's character reaching the parameter
// number's edit to the converted boxes painted on the window. Prints figures (goal: median under
// 50 microseconds); it asserts nothing. With the program's path as argument it also prints the
// program's size (goal: under 1 MB).
//
//   keystroke_benchmark.exe [kova-pb-dp.exe] [keystrokes]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "message_loop.h"
#include "tform1.h"

namespace {

double Microseconds(LONGLONG ticks, LONGLONG frequency) {
    return static_cast<double>(ticks) * 1e6 / static_cast<double>(frequency);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int keystrokes = argc > 2 ? std::atoi(argv[2]) : 2000;
    if (keystrokes < 1) {
        std::fprintf(stderr, "usage: %s [kova-pb-dp.exe] [keystrokes, at least 1]\n", argv[0]);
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
    TForm1 form(GetModuleHandleW(nullptr), TForm1::OnClose::KeepMessageLoop);
    form.Show(SW_SHOWNORMAL);
    win32::DispatchPendingMessages();
    HWND entry = form.Control(layout::Edit1);
    SetFocus(entry);
    SendMessageW(entry, EM_SETSEL, 0, -1);
    SendMessageW(entry, WM_CHAR, L'1', 0);

    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    std::vector<double> samples;
    std::vector<double> conversions;
    samples.reserve(static_cast<std::size_t>(keystrokes));
    conversions.reserve(static_cast<std::size_t>(keystrokes));
    for (int key = 0; key < keystrokes; ++key) {
        // A digit, then a backspace: the entry stays short and every key converts.
        const wchar_t character = key % 2 == 0 ? static_cast<wchar_t>(L'0' + key % 10) : L'\b';
        LARGE_INTEGER start{};
        QueryPerformanceCounter(&start);
        SendMessageW(entry, WM_CHAR, character, 0);
        // The conversion ran inside the edit's change notification; now paint what it wrote.
        LARGE_INTEGER converted{};
        QueryPerformanceCounter(&converted);
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        LARGE_INTEGER end{};
        QueryPerformanceCounter(&end);
        samples.push_back(Microseconds(end.QuadPart - start.QuadPart, frequency.QuadPart));
        conversions.push_back(
            Microseconds(converted.QuadPart - start.QuadPart, frequency.QuadPart));
        win32::DispatchPendingMessages();
    }
    const auto report = [keystrokes](const char* what, std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        const auto at = [&values](double share) {
            return values.at(
                static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
        };
        std::printf("%s over %d keys: median %.1f us, p90 %.1f us, p99 %.1f us, max %.1f us\n",
                    what, keystrokes, at(0.5), at(0.9), at(0.99), values.back());
    };
    report("key to boxes updated (edit, conversion, box texts)", conversions);
    report("keystroke to display (the above, then painted; goal: median under 50 us)", samples);
    // The figure with its goal, for the table of every benchmark (scripts/bench.sh); `report`
    // sorted the samples.
    const double median = samples.at((samples.size() - 1) / 2);
    std::printf(
        "figure: Win32 keystroke: key to the boxes painted, in-process (median of %d; boxes "
        "updated %.1f us) | %.1f us | under 50 us | %s\n",
        keystrokes, conversions.at((conversions.size() - 1) / 2), median,
        median < 50 ? "met" : "NOT met");
    return 0;
}
