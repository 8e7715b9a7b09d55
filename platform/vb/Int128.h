#pragma once

// A signed 128-bit integer, for products and quotients of 64-bit amounts that pass 64 bits on
// the way (money times a factor, an SNTP fraction in milliseconds). gcc and clang both have one
// as an extension of the language; __extension__ keeps -Wpedantic quiet about it here, the one
// place it is named.
__extension__ typedef __int128 Int128;
