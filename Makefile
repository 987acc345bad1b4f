# The three commands: `make test`, `make run` and `make play`.
NPROC := $(shell nproc)
# A two-copy test waits on the other process for about half its time, so
# ctest runs twice as many tests as there are cores: on two cores a set of
# thirty two-copy tests finished a quarter sooner at four at once than at
# three, and no sooner at six or eight.
TEST_JOBS := $(shell echo $$(( 2 * $(NPROC) )))
TEST_DIR := build/test
RUN_DIR := build/release
FUZZ_DIR := build/fuzz
BENCH_DIR := build/bench
# `make test` replays each fuzz target's corpus and fuzzes a few seconds
# more; `make fuzz` runs each for FUZZ_SECONDS.
TEST_FUZZ_SECONDS ?= 5
FUZZ_SECONDS ?= 600
# The folder `make run` writes its session into.
SESSION ?= $(RUN_DIR)/session

.PHONY: deps test run play fuzz bench clean

deps:
	@bash scripts/install-deps

# Sanitized build (clang: AddressSanitizer, UndefinedBehaviorSanitizer, and
# the libFuzzer targets, each run for a bounded time as a test); a warning
# in the tests' own code fails it. Debug
# information is line tables only: the sanitizers' reports keep their file
# and line, and the build writes a third of the bytes. LLVM's linker links
# the sanitized programs in a third of the time.
test: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
	  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
	  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DSANITIZE=ON -DBUILD_FUZZ=ON -DFUZZ_SECONDS=$(TEST_FUZZ_SECONDS) -DKV_TEST_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j$(NPROC)
	@cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j$(TEST_JOBS)

# The session script builds what it needs itself, under the lock two
# `make run`s started together share.
run: deps
	@bash scripts/run-session --build $(RUN_DIR) $(SESSION)

# Both users' screens in windows on this machine's X display, connected on
# loopback, for a person to play both sides (scripts/play). The X display
# is looked at before anything is built. The league goes on between runs
# in $(RUN_DIR)/play/data; FRESH=1 starts again from the sample league.
play: deps
	@bash scripts/play --check-display
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j$(NPROC) --target display dovovavo_program remote Tavrin sample_season
	@bash scripts/play $(if $(filter-out 0,$(FRESH)),--fresh) $(RUN_DIR)

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DSANITIZE=ON -DBUILD_FUZZ=ON -DBUILD_TESTING=OFF -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j$(NPROC)
	@cd $(FUZZ_DIR) && ctest --output-on-failure -L fuzz -j$(NPROC)

# Optimised benchmarks; the wire benchmark starts its own X server and an
# ssh tunnel to it for the reference figures and stops them when it ends,
# however it ends. The figures with an aim are summed up at the end, also
# after a benchmark failed; a failed benchmark, a failed row or a figure
# that cannot be true fails the run.
bench:
	@bash scripts/install-deps --bench
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BENCH_DIR) -j$(NPROC)
	@mkdir -p $(BENCH_DIR)/results
	@rm -f $(BENCH_DIR)/results/*.json
	@status=0; for b in $(BENCH_DIR)/bench/bench_*; do [ -x "$$b" ] || continue; \
	  "$$b" --benchmark_out=$(BENCH_DIR)/results/$$(basename "$$b" | sed 's/^bench_//').json \
	    --benchmark_out_format=json || { echo "make bench: $$b failed" >&2; status=1; }; done; \
	  bash scripts/bench-summary $(BENCH_DIR)/results || status=1; exit $$status

clean:
	rm -rf build
