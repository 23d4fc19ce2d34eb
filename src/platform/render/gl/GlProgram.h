#pragma once
// A linked shader program. Sources carry no #version line: the header for desktop GL 3.3 core or
// GL ES 3.0 is prepended here, with the feature defines of the variant.
#include <string>
#include <string_view>

namespace trelm {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    // Moves take the program name over; the source is left empty.
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; on failure returns false and error() holds the compiler log.
    bool build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view defines = {});
    // Location of a uniform, -1 when the variant has none (GL ignores -1, so callers need not check).
    int uniform(const char* name) const;
    // Makes this the current program.
    void use() const;
    // The GL program name, 0 when not built.
    unsigned id() const { return id_; }
    // Why the last build failed.
    const std::string& error() const { return error_; }
    // The #version line and precision statements for this build's GL flavour.
    static std::string_view header();

private:
    unsigned id_ = 0;
    std::string error_;
};

}
