// The desktop's transport comes from a module loaded when a run first speaks to a server
// (platform/modules/HttplibTransportModule.cpp). It is looked for as the pictures are: beside
// the program (the build tree links it beside every program it makes), then in an install's
// library folder. A full path, so that no search of the system's folders can pick another.
#ifndef __EMSCRIPTEN__

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/ProgramFolder.h"
#include "platform/libraries/LibraryOnUse.h"
#include "platform/services/HttpTransport.h"

namespace engine {

namespace {

std::string ModuleFile() {
  const std::filesystem::path folder = ProgramFolder();
  const std::filesystem::path beside = folder / GATEHOLD_HTTP_MODULE;
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside.string();
  return (folder / GATEHOLD_INSTALLED_MODULE_FOLDER / GATEHOLD_HTTP_MODULE).lexically_normal();
}

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& origin) {
  using Maker = void(const std::string&, std::unique_ptr<HttpTransport>&);
  static const LibraryOnUse module(ModuleFile());
  static auto* const make = reinterpret_cast<Maker*>(module.Function("GateholdMakeHttpTransport"));
  std::unique_ptr<HttpTransport> transport;
  if (make) make(origin, transport);
  return transport;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
