// A file written beside its target under a temporary name and put in the
// target's place only once everything is written, so a failed write never
// harms the old file and a file may be rewritten from its own contents.
#ifndef KELVORAN_LEVEL_REPLACE_FILE_H
#define KELVORAN_LEVEL_REPLACE_FILE_H

#include <cstdio>
#include <string>

class replace_file_class {
public:
    replace_file_class() {}
    ~replace_file_class() { abandon(); }
    replace_file_class(const replace_file_class&) = delete;
    replace_file_class& operator=(const replace_file_class&) = delete;

    // called by the writer; makes the temporary file in the target's folder;
    // returns false when it cannot be made
    bool open(const std::string& target_path);
    // the stream to write to while open, else nullptr
    FILE* stream() const { return file; }
    // called by the writer when done; flushes, closes and renames over the
    // target; returns false (old file untouched, temporary removed) on any failure
    bool commit();
    // removes the temporary file without touching the target; safe to call twice
    void abandon();

private:
    FILE* file = nullptr;
    std::string target;
    std::string temp;
};

#endif
