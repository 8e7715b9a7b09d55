// The platform layer is the sum of its modules (platform/<module>); this unit only anchors the
// aggregate library that the programs link.
namespace platform {
const char *layerName() { return "Quillmark platform"; }
}
