#pragma once
// pelko-cli run in the test process on one installation with the sample season imported,
// shared by the tests of a suite: the import is the slow part.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "support/sample_store.h"

namespace pelko::test {

struct CliOutput {
    int code;
    std::string out;
    std::string err;
};

class CliOnSampleStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_store = new SampleStore(PELKO_SAMPLES); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }
    // pelko-cli --prefix <the installation> args...
    static CliOutput run_on_store(std::vector<std::string> args) {
        args.insert(args.begin(), {"--prefix", s_store->host().prefix().string()});
        std::ostringstream out, err;
        const int code = run_cli(args, out, err);
        return {code, out.str(), err.str()};
    }

    static inline SampleStore* s_store = nullptr;
};

}  // namespace pelko::test
