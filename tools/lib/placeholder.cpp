// The tool library's commands are added beside this file.
namespace vr::tool {}
