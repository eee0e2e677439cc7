#pragma once
// The model file: the fundamental and combined fits of `model fit`, read by `predict
// --model` and the prediction window. JSON; a file of another format version or other
// features is refused rather than read into the wrong coefficients.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"
#include "model/conditional_logit.h"

namespace pelko {

inline constexpr int kModelFileVersion = 1;

struct ModelFile {
    int trained_from = 0;  // YYYYMMDD: the first and the last day of the training races
    int trained_to = 0;
    std::string program_version;  // of the program that fitted it
    // On model_features(ModelKind::fundamental) and (ModelKind::combined). Only the
    // coefficients, standard errors, estimability, races and log-likelihood are kept.
    LogitFit fundamental;
    LogitFit combined;
};

// The file's text: coefficients written so that they read back to the same bits.
std::string model_file_text(const ModelFile& model);

// `path` only names the file in an error.
Result<ModelFile> parse_model_file(std::string_view text, const std::string& path);

Result<ModelFile> read_model_file(const std::filesystem::path& file);
Result<void> write_model_file(const std::filesystem::path& file, const ModelFile& model);

}  // namespace pelko
