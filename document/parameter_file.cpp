#include "document/parameter_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/byte_stream.h"
#include "document/paths.h"
#include "document/safe_file.h"
#include "document/variant_codec.h"

namespace {

// File order of the nine arrays.
constexpr std::array<ParamArray, 9> kFileOrder = {ParamArray::Quest, ParamArray::Anser, ParamArray::Defis,
                                                  ParamArray::Infis, ParamArray::Title, ParamArray::Label,
                                                  ParamArray::Hint,  ParamArray::Frame, ParamArray::Slide};

} // namespace

std::string ParameterFilePath(const EditorFolders& folders)
{
    return NormalizeFolder(folders[EF::ParameterFolder]) + folders[EF::ParameterFile];
}

std::vector<uint8_t> EncodeParameterFile(const ParameterSet& set)
{
    ByteWriter out;
    WriteMagic(out);
    for (ParamArray which : kFileOrder)
        WriteVariant(out, set.Array(which));
    return out.Take();
}

namespace {

bool DecodeParameters(const uint8_t* data, std::size_t size, ParameterSet& set, FileProblem* problem)
{
    ByteReader in(data, size);
    ParameterSet read;
    bool ok = ReadMagic(in);
    for (ParamArray which : kFileOrder) {
        if (!ok)
            break;
        const std::size_t at = in.Offset();
        ok = ReadVariant(in, read.Array(which));
        if (ok && !read.Array(which).IsArray()) {
            in.Fail(ReadFailure::BadValue, at, "a parameter list is not an array");
            ok = false;
        }
    }
    if (problem)
        *problem = FileProblem::FromReader(in);
    if (!ok)
        return false;
    set = std::move(read);
    return true;
}

} // namespace

bool DecodeParameterFile(const uint8_t* data, std::size_t size, ParameterSet& set, FileProblem* problem)
{
    return RefuseWhenOutOfMemory(problem, [&] { return DecodeParameters(data, size, set, problem); });
}

bool WriteParameterFile(const std::string& path, const ParameterSet& set)
{
    return WriteFileSafely(path, EncodeParameterFile(set));
}

bool ResetParameterFile(const std::string& path, ParameterSet& set)
{
    set = FactoryParameters();
    return WriteParameterFile(path, set);
}

bool ReadParameterFile(const std::string& path, ParameterSet& set)
{
    std::vector<uint8_t> bytes;
    const bool read = ReadWholeFile(path, bytes);
    if (read && DecodeParameterFile(bytes.data(), bytes.size(), set))
        return true;
    // Only a missing file or a damaged one of ours is replaced: any other file the user picked by
    // mistake (another program's *.dat) stays as it is and the factory set is used for this run.
    std::error_code ec;
    const bool missing = !std::filesystem::exists(std::filesystem::path(path), ec) && !ec;
    // An empty file counts as ours (a save cut short leaves one); memcmp must not see its null data.
    const std::size_t head = std::min(bytes.size(), sizeof kFileMagic);
    const bool ours = read && (head == 0 || std::memcmp(bytes.data(), kFileMagic, head) == 0);
    if (missing || ours) {
        ResetParameterFile(path, set);
    } else {
        set = FactoryParameters();
    }
    return false;
}
