// Packed datafiles are unpacked by the game itself before the library sees
// them: the library's unpacker starts with a window of which it sets only
// the first 4078 bytes, so a stream that copies from the other 18 before
// writing them reads leftover heap memory.
#ifndef KELVORAN_SHELL_LZSS_UNPACK_H
#define KELVORAN_SHELL_LZSS_UNPACK_H

#include <cstddef>
#include <vector>

// Unpacks the LZSS stream of a packed file (the bytes after its "slh!"
// magic) onto the end of out, byte for byte as the library's unpacker does,
// which stops at the end of the stream, inside a back-reference's two bytes
// too.  What out held before is kept and counts for nothing: not as bytes
// the stream wrote, not toward largest.  returns false, with the stream's
// bytes partly added, when a back-reference copies a window byte that was
// never set (bytes 4078 to 4095 before the stream has written them) or when
// the stream would put out more than largest bytes; else true.
bool lzss_unpack(const unsigned char* packed, size_t size, size_t largest, std::vector<unsigned char>& out);

#endif
