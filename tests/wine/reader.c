/* Reads what Windows knows of the programs in a Wine prefix, for the tests that run the Windows
 * build under Wine: their top-level windows, the Windows clipboard, and the icons in an
 * executable.
 *
 * It runs beside the program in the same Wine prefix and answers one command per line on its
 * standard input with one line of JSON on its standard output:
 *
 *   windows          the visible top-level windows:
 *                    [{"hwnd": 65600, "title": "...", "class": "...", "pid": 32,
 *                      "exe": "C:\\...", "rect": [x, y, w, h], "minimised": false}, ...]
 *   clipboard        the text on the clipboard: {"text": "..."}, or {"text": null}
 *   clear            empties the clipboard: {"cleared": true}
 *   paste TEXT       puts TEXT (UTF-8) on the clipboard: {"put": true}
 *   icons PATH       the icon groups of an executable, as Explorer finds them:
 *                    [{"entries": [{"width": 32, "height": 32, "bits": 4, "id": 1,
 *                      "data": "hex of the image"}, ...]}, ...]
 *   quit
 *
 * Errors are answered with {"error": "..."}.
 *
 * (Qt's windows answer UI Automation, but Wine 8.0 deadlocks in the program as soon as a client
 * asks for anything below the window, so what they show is read from the screen instead.)
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>
/* ------------------------------------------------------------------ output */
static char* out;
static size_t outLen, outCap;

static void put(const char* s, size_t n)
{
    if (outLen + n + 1 > outCap) {
        outCap = (outLen + n + 1) * 2;
        out = realloc(out, outCap);
    }
    memcpy(out + outLen, s, n);
    outLen += n;
    out[outLen] = 0;
}

static void puts_(const char* s)
{
    put(s, strlen(s));
}

static void putf(const char* format, ...)
{
    char buf[256];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    put(buf, n < 0 ? 0 : (size_t)n);
}

static void putString(const WCHAR* s, int len)
{
    puts_("\"");
    if (len < 0)
        len = s ? (int)wcslen(s) : 0;
    for (int i = 0; i < len; ++i) {
        const WCHAR c = s[i];
        if (c == '"' || c == '\\') {
            char e[3] = {'\\', (char)c, 0};
            puts_(e);
        } else if (c < 0x20) {
            putf("\\u%04x", c);
        } else {
            char u[8];
            int n = WideCharToMultiByte(CP_UTF8, 0, &s[i], 1, u, sizeof u, NULL, NULL);
            if (c >= 0xd800 && c <= 0xdbff && i + 1 < len) {
                n = WideCharToMultiByte(CP_UTF8, 0, &s[i], 2, u, sizeof u, NULL, NULL);
                ++i;
            }
            put(u, n > 0 ? (size_t)n : 0);
        }
    }
    puts_("\"");
}

static void flushLine(void)
{
    puts_("\n");
    fwrite(out, 1, outLen, stdout);
    fflush(stdout);
    outLen = 0;
}

/* -------------------------------------------------------------- windows */
static BOOL CALLBACK listWindow(HWND hwnd, LPARAM first)
{
    if (!IsWindowVisible(hwnd))
        return TRUE;
    WCHAR title[512], cls[256];
    int n = GetWindowTextW(hwnd, title, 512);
    GetClassNameW(hwnd, cls, 256);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT r;
    GetWindowRect(hwnd, &r);
    if (!*(BOOL*)first)
        puts_(", ");
    *(BOOL*)first = FALSE;
    putf("{\"hwnd\": %llu, \"title\": ", (unsigned long long)(ULONG_PTR)hwnd);
    putString(title, n);
    puts_(", \"class\": ");
    putString(cls, -1);
    putf(", \"pid\": %lu", pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    WCHAR exe[MAX_PATH];
    DWORD exeLen = MAX_PATH;
    if (process && QueryFullProcessImageNameW(process, 0, exe, &exeLen)) {
        puts_(", \"exe\": ");
        putString(exe, (int)exeLen);
    }
    if (process)
        CloseHandle(process);
    putf(", \"rect\": [%ld, %ld, %ld, %ld], \"minimised\": %s}", r.left, r.top, r.right - r.left,
         r.bottom - r.top, IsIconic(hwnd) ? "true" : "false");
    return TRUE;
}

/* ------------------------------------------------------------ clipboard */
static void putClipboard(void)
{
    const WCHAR* text = NULL;
    HANDLE data = NULL;
    /* The program that owns the clipboard may hold it open for a moment. */
    for (int attempt = 0; attempt < 50 && !OpenClipboard(NULL); ++attempt)
        Sleep(20);
    data = GetClipboardData(CF_UNICODETEXT);
    if (data)
        text = GlobalLock(data);
    puts_("{\"text\": ");
    if (text)
        putString(text, -1);
    else
        puts_("null");
    puts_("}");
    if (text)
        GlobalUnlock(data);
    CloseClipboard();
}

/* ---------------------------------------------------------------- icons */
#pragma pack(push, 2)
typedef struct {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
} GroupIconEntry;
typedef struct {
    WORD reserved, type, count;
    GroupIconEntry entries[1];
} GroupIcon;
#pragma pack(pop)

static BOOL CALLBACK putIconGroup(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR first)
{
    (void)type;
    HRSRC found = FindResourceW(module, name, (LPCWSTR)RT_GROUP_ICON);
    const GroupIcon* group = found ? LockResource(LoadResource(module, found)) : NULL;
    if (!group)
        return TRUE;
    if (!*(BOOL*)first)
        puts_(", ");
    *(BOOL*)first = FALSE;
    puts_("{\"entries\": [");
    for (int i = 0; i < group->count; ++i) {
        const GroupIconEntry* e = &group->entries[i];
        putf("%s{\"width\": %d, \"height\": %d, \"colours\": %d, \"bits\": %d, \"id\": %d",
             i ? ", " : "", e->width ? e->width : 256, e->height ? e->height : 256, e->colours,
             e->bits, e->id);
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(e->id), (LPCWSTR)RT_ICON);
        const BYTE* data = image ? LockResource(LoadResource(module, image)) : NULL;
        if (data) {
            const DWORD size = SizeofResource(module, image);
            puts_(", \"data\": \"");
            for (DWORD b = 0; b < size; ++b)
                putf("%02x", data[b]);
            puts_("\"");
        }
        puts_("}");
    }
    puts_("]}");
    return TRUE;
}

/* ----------------------------------------------------------------- main */
int main(void)
{
    puts("{\"ready\": true}");
    fflush(stdout);

    char line[1024];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\r\n")] = 0;
        if (strcmp(line, "quit") == 0)
            break;
        if (strcmp(line, "windows") == 0) {
            BOOL first = TRUE;
            puts_("[");
            EnumWindows(listWindow, (LPARAM)&first);
            puts_("]");
        } else if (strcmp(line, "clipboard") == 0) {
            putClipboard();
        } else if (strcmp(line, "clear") == 0) {
            BOOL cleared = FALSE;
            for (int attempt = 0; attempt < 50 && !OpenClipboard(NULL); ++attempt)
                Sleep(20);
            cleared = EmptyClipboard();
            CloseClipboard();
            putf("{\"cleared\": %s}", cleared ? "true" : "false");
        } else if (strncmp(line, "paste ", 6) == 0) {
            const int len = MultiByteToWideChar(CP_UTF8, 0, line + 6, -1, NULL, 0);
            HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, len * sizeof(WCHAR));
            BOOL put = FALSE;
            if (data) {
                MultiByteToWideChar(CP_UTF8, 0, line + 6, -1, GlobalLock(data), len);
                GlobalUnlock(data);
                for (int attempt = 0; attempt < 50 && !OpenClipboard(NULL); ++attempt)
                    Sleep(20);
                EmptyClipboard();
                put = SetClipboardData(CF_UNICODETEXT, data) != NULL;
                CloseClipboard();
                if (!put)
                    GlobalFree(data);
            }
            putf("{\"put\": %s}", put ? "true" : "false");
        } else if (strncmp(line, "icons ", 6) == 0) {
            WCHAR path[MAX_PATH];
            MultiByteToWideChar(CP_UTF8, 0, line + 6, -1, path, MAX_PATH);
            HMODULE module = LoadLibraryExW(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
            if (module) {
                BOOL first = TRUE;
                puts_("[");
                EnumResourceNamesW(module, (LPCWSTR)RT_GROUP_ICON, putIconGroup, (LONG_PTR)&first);
                puts_("]");
                FreeLibrary(module);
            } else {
                putf("{\"error\": \"cannot open %s (%lu)\"}", line + 6, GetLastError());
            }
        } else {
            puts_("{\"error\": \"unknown command\"}");
        }
        flushLine();
    }
    return 0;
}
