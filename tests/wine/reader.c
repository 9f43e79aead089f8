/* Reads what the windows of a Windows program show through UI Automation, the way a screen
 * reader does, for the tests that run the Windows build under Wine (where there is no AT-SPI).
 *
 * It runs beside the program in the same Wine prefix and answers one command per line on its
 * standard input with one line of JSON on its standard output:
 *
 *   windows          the visible top-level windows:
 *                    [{"hwnd": 65600, "title": "...", "class": "...", "pid": 32,
 *                      "exe": "C:\\...", "rect": [x, y, w, h], "minimised": false}, ...]
 *   tree HWND [all]  the UI Automation tree of that window: {"role": "window", "name": "...",
 *                    "value": "...", "extents": [x, y, w, h], "states": [...],
 *                    "children": [...]}; the items of lists only with "all"
 *   icons PATH       the icon groups of an executable, as Explorer finds them:
 *                    [{"entries": [{"width": 32, "height": 32, "bits": 4, "id": 1,
 *                      "data": "hex of the image"}, ...]}, ...]
 *   quit
 *
 * Errors are answered with {"error": "..."}. Every reading asks the program afresh: nothing is
 * cached here. Uses only the UI Automation core functions that uiautomationcore.dll exports,
 * loaded at run time (MinGW has no import library for them).
 */
#define COBJMACROS
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <stdio.h>
#include <string.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>
#include <uiautomationcoreapi.h>

/* What uiautomationcoreapi.h lacks. */
enum ConditionTypeValue { ConditionType_True = 0 };
struct Condition {
    enum ConditionTypeValue type;
};
enum Scope { Scope_Element = 1 };
struct CacheRequest {
    struct Condition* view;
    enum Scope scope;
    PROPERTYID* properties;
    int propertyCount;
    PATTERNID* patterns;
    int patternCount;
    int elementMode; /* AutomationElementMode_Full */
};

typedef HRESULT(WINAPI* NodeFromHandleFn)(HWND, HUIANODE*);
typedef HRESULT(WINAPI* GetPropertyValueFn)(HUIANODE, PROPERTYID, VARIANT*);
typedef HRESULT(WINAPI* NavigateFn)(HUIANODE, enum NavigateDirection, struct Condition*,
                                    struct CacheRequest*, SAFEARRAY**, BSTR*);
typedef BOOL(WINAPI* NodeReleaseFn)(HUIANODE);
typedef HRESULT(WINAPI* NodeFromVariantFn)(VARIANT*, HUIANODE*);

static NodeFromHandleFn nodeFromHandle;
static GetPropertyValueFn getPropertyValue;
static NavigateFn navigate;
static NodeReleaseFn nodeRelease;
static NodeFromVariantFn nodeFromVariant;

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

static void puts_(const char* s) { put(s, strlen(s)); }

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
    putf(", \"rect\": [%ld, %ld, %ld, %ld], \"minimised\": %s}", r.left,
         r.top, r.right - r.left, r.bottom - r.top, IsIconic(hwnd) ? "true" : "false");
    return TRUE;
}

/* ----------------------------------------------------------------- tree */
/* The control types from UIA_ButtonControlTypeId (50000) on, in order, named as AT-SPI names
 * the roles (what MinGW's headers lack). */
static const char* const kRoles[] = {
    "push button", "calendar", "check box", "combo box", "text", "link", "image", "list item",
    "list", "menu", "menu bar", "menu item", "progress bar", "radio button", "scroll bar",
    "slider", "spinner", "status bar", "tab", "tab item", "label", "tool bar", "tool tip", "tree",
    "tree item", "custom", "group", "thumb", "data grid", "data item", "document", "split button",
    "window", "pane", "header", "header item", "table", "title bar", "separator",
};

static int property(HUIANODE node, PROPERTYID id, VARIANT* v)
{
    VariantInit(v);
    return SUCCEEDED(getPropertyValue(node, id, v));
}

static void putStringProperty(HUIANODE node, PROPERTYID id, const char* key)
{
    VARIANT v;
    if (property(node, id, &v) && V_VT(&v) == VT_BSTR) {
        putf(", \"%s\": ", key);
        putString(V_BSTR(&v), SysStringLen(V_BSTR(&v)));
    }
    VariantClear(&v);
}

static int boolProperty(HUIANODE node, PROPERTYID id)
{
    VARIANT v;
    int result = property(node, id, &v) && V_VT(&v) == VT_BOOL && V_BOOL(&v) == VARIANT_TRUE;
    VariantClear(&v);
    return result;
}

/* The node in direction `direction` from `node`, or NULL. */
static HUIANODE step(HUIANODE node, enum NavigateDirection direction)
{
    struct Condition all = {ConditionType_True};
    struct CacheRequest request = {&all, Scope_Element, NULL, 0, NULL, 0, 1};
    SAFEARRAY* data = NULL;
    BSTR structure = NULL;
    HUIANODE next = NULL;
    if (SUCCEEDED(navigate(node, direction, &all, &request, &data, &structure)) && data) {
        LONG index[2] = {0, 0};
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &v)))
            nodeFromVariant(&v, &next);
        VariantClear(&v);
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return next;
}

static void putNode(HUIANODE node, int depth, int withLists)
{
    VARIANT v;
    const char* role = "unknown";
    if (property(node, UIA_ControlTypePropertyId, &v) && V_VT(&v) == VT_I4 &&
        V_I4(&v) >= 50000 && V_I4(&v) < 50000 + (int)(sizeof kRoles / sizeof kRoles[0]))
        role = kRoles[V_I4(&v) - 50000];
    VariantClear(&v);
    putf("{\"role\": \"%s\"", role);
    putStringProperty(node, UIA_NamePropertyId, "name");
    putStringProperty(node, UIA_ValueValuePropertyId, "value");
    putStringProperty(node, UIA_ClassNamePropertyId, "class");
    if (property(node, UIA_BoundingRectanglePropertyId, &v) && V_VT(&v) == (VT_ARRAY | VT_R8) &&
        SafeArrayGetDim(V_ARRAY(&v)) == 1) {
        double* r = NULL;
        if (SUCCEEDED(SafeArrayAccessData(V_ARRAY(&v), (void**)&r))) {
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(V_ARRAY(&v), 1, &lo);
            SafeArrayGetUBound(V_ARRAY(&v), 1, &hi);
            if (hi - lo + 1 == 4)
                putf(", \"extents\": [%.0f, %.0f, %.0f, %.0f]", r[0], r[1], r[2], r[3]);
            SafeArrayUnaccessData(V_ARRAY(&v));
        }
    }
    VariantClear(&v);
    puts_(", \"states\": [");
    int any = 0;
    static const struct {
        PROPERTYID id;
        const char* name;
    } kStates[] = {{UIA_HasKeyboardFocusPropertyId, "focused"},
                   {UIA_IsKeyboardFocusablePropertyId, "focusable"},
                   {UIA_IsEnabledPropertyId, "enabled"},
                   {UIA_IsOffscreenPropertyId, "offscreen"},
                   {UIA_ValueIsReadOnlyPropertyId, "read only"}};
    for (size_t i = 0; i < sizeof kStates / sizeof kStates[0]; ++i) {
        if (boolProperty(node, kStates[i].id)) {
            putf("%s\"%s\"", any ? ", " : "", kStates[i].name);
            any = 1;
        }
    }
    puts_("], \"children\": [");
    if (depth < 32 && (withLists || strcmp(role, "list") != 0)) {
        HUIANODE child = step(node, NavigateDirection_FirstChild);
        int first = 1;
        while (child) {
            if (!first)
                puts_(", ");
            first = 0;
            putNode(child, depth + 1, withLists);
            HUIANODE next = step(child, NavigateDirection_NextSibling);
            nodeRelease(child);
            child = next;
        }
    }
    puts_("]}");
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
    HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
    if (uia) {
        nodeFromHandle = (NodeFromHandleFn)(void*)GetProcAddress(uia, "UiaNodeFromHandle");
        getPropertyValue = (GetPropertyValueFn)(void*)GetProcAddress(uia, "UiaGetPropertyValue");
        navigate = (NavigateFn)(void*)GetProcAddress(uia, "UiaNavigate");
        nodeRelease = (NodeReleaseFn)(void*)GetProcAddress(uia, "UiaNodeRelease");
        nodeFromVariant = (NodeFromVariantFn)(void*)GetProcAddress(uia, "UiaHUiaNodeFromVariant");
    }
    if (!nodeFromHandle || !getPropertyValue || !navigate || !nodeRelease || !nodeFromVariant) {
        puts("{\"error\": \"uiautomationcore.dll lacks the UI Automation core functions\"}");
        return 1;
    }
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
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
        } else if (strncmp(line, "tree ", 5) == 0) {
            char* end = NULL;
            HWND hwnd = (HWND)(ULONG_PTR)_strtoui64(line + 5, &end, 10);
            int withLists = end && strstr(end, "all") != NULL;
            HUIANODE node = NULL;
            HRESULT hr = IsWindow(hwnd) ? nodeFromHandle(hwnd, &node) : E_INVALIDARG;
            if (SUCCEEDED(hr) && node) {
                putNode(node, 0, withLists);
                nodeRelease(node);
            } else {
                putf("{\"error\": \"no UI Automation node for window %s (0x%08lx)\"}", line + 5,
                     (unsigned long)hr);
            }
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
    CoUninitialize();
    return 0;
}
