#pragma once
// The texts the run sequence composes around the store's texts.
#include <cstdint>
#include <string>

// intro, CR LF, "[label] " when there is a label, the target, CR LF CR LF, question.
std::string ConfirmationText(const std::string& intro, const std::string& deviceLabel,
                             const std::string& target, const std::string& question);

// text, " (", the code in decimal, ")".
std::string FailureReport(const std::string& text, int32_t code);
