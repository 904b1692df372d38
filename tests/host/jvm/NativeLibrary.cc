// vantorra_native: the game as the shared library the app's Java half loads. Every object comes from
// the game folders' libraries (whole archives, so the JNI entry points are kept); this file only gives the
// target a source.
namespace {
[[maybe_unused]] constexpr char kLibraryName[] = "vantorra_native";
}  // namespace
