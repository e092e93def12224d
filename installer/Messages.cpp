/*
 * Joins the pieces by plain concatenation; an empty device label drops its brackets and space as
 * well, and "Failed" with code 5 gives "Failed (5)".
 */
#include "Messages.h"

std::string ConfirmationText(const std::string& intro, const std::string& deviceLabel,
                             const std::string& target, const std::string& question) {
  std::string text = intro + "\r\n";
  if (!deviceLabel.empty()) text += "[" + deviceLabel + "] ";
  return text + target + "\r\n\r\n" + question;
}

std::string FailureReport(const std::string& text, int32_t code) {
  return text + " (" + std::to_string(code) + ")";
}
