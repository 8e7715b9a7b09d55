// The main program's code is the sum of its subsystem folders (quillmark/<subsystem>); this unit
// only anchors the aggregate library that the executable and the window tests link.
namespace quillmark {
const char *appName() { return "Quillmark"; }
}
