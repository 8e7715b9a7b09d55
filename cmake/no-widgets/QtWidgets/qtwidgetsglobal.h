// Put before Qt's own headers on the include path of the data and rule libraries: every Qt
// Widgets header includes this one first, so a widget header in such a library stops the build.
#error "A data or rule library includes a widget header: widgets belong to the window libraries (*/windows, components)"
