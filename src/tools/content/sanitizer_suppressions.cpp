// The font lookup under librsvg keeps what it found for the life of the process, and shares it with threads of its
// own that no sanitizer sees into. Neither is a fault of ours, so sanitizer builds are told to pass over them; without
// a sanitizer nothing calls these.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\nrace:libglib-2.0.so\nrace:libgio-2.0.so\nrace:libgobject-2.0.so\nrace:librsvg-2.so\n"
           "called_from_lib:libfontconfig.so\ncalled_from_lib:librsvg-2.so\n"
           "mutex:libglib-2.0.so\nmutex:libgobject-2.0.so\ndeadlock:libglib-2.0.so\ndeadlock:libgobject-2.0.so\n";
}
extern "C" const char* __tsan_default_options() {
    return "print_suppressions=0";
}
