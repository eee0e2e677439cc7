// Arbitrary bytes as a model file: refused with a model file's reason, or read into fits of
// the program's features that write out and read back to the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/model_file.h"
#include "model/model_kind.h"
#include "support/fuzz_check.h"
#include "wording/english_text.h"
#include "wording/japanese_text.h"

using namespace pelko;

namespace {

// Only the four model-file codes pass. A refused parse with any other code fails the check in the
// entry point.
bool model_file_refusal(ErrorCode code) {
    return code == ErrorCode::model_file_unparsable ||
           code == ErrorCode::model_file_other_version ||
           code == ErrorCode::model_file_other_features || code == ErrorCode::model_file_incomplete;
}

// The fit needs one coefficient, one standard error and one estimable flag per feature that
// `model_features` lists for the kind. A feature not estimable must hold exactly 0 as its
// coefficient.
void check_fit(const LogitFit& fit, ModelKind kind) {
    const std::size_t n = model_features(kind).size();
    fuzz::check(fit.coefficients.size() == n && fit.standard_errors.size() == n &&
                    fit.estimable.size() == n,
                "a fit of the program's features");
    for (std::size_t f = 0; f < n; ++f) {
        fuzz::check(fit.estimable[f] || fit.coefficients[f] == 0,
                    "a feature not estimable has coefficient 0");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The path given here must come back unchanged on the error when the parse is refused.
    const Result<ModelFile> model = parse_model_file(text, "model.json");
    if (!model) {
        // A refusal must carry a model-file code, name the path it was given, and have non-empty
        // wording in both English and Japanese.
        fuzz::check(model_file_refusal(model.error().code), "a model file's reason");
        fuzz::check(model.error().path == "model.json", "the file named");
        fuzz::check(!english_text(model.error()).empty() && !japanese_text(model.error()).empty(),
                    "a worded refusal");
        return 0;
    }
    // Each fit is checked against the feature list of its own kind, not against a shared count.
    check_fit(model->fundamental, ModelKind::fundamental);
    check_fit(model->combined, ModelKind::combined);
    // The round trip compares texts, not parsed values. The first written text is parsed and
    // written again, and the two texts must match byte for byte. The input itself need not equal
    // its written form.
    const std::string written = model_file_text(*model);
    const Result<ModelFile> again = parse_model_file(written, "model.json");
    fuzz::check(again.ok(), "what was written reads back");
    fuzz::check(model_file_text(*again) == written, "the same text after a round trip");
    return 0;
}
