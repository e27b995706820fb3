#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/printer.h"

namespace lw {

// The printer of the terminal backend. With a device (LANWEV_PRINTER names a
// device or a file) the bytes go there: it is opened for appending by the
// first write and stays open. Without one, the bytes of a print-out are kept
// and handed to the print spooler (`lp`) as one job when it is finished.
class SystemPrinter : public Printer {
 public:
  explicit SystemPrinter(std::optional<std::filesystem::path> device);
  // The device that LANWEV_PRINTER names, or the spooler when it is unset or empty.
  static SystemPrinter FromEnvironment();
  ~SystemPrinter() override;
  SystemPrinter(SystemPrinter&& other) noexcept;
  SystemPrinter& operator=(SystemPrinter&&) = delete;

  void write(std::string_view bytes) override;
  void finished() override;

 private:
  void spool(const std::string& job);

  std::optional<std::filesystem::path> device_;
  int fd_ = -1;
  std::string job_;
};

}  // namespace lw
