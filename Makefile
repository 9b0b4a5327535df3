# Front door: run, test, bench, clean. Each target installs missing Debian packages first.
# Compiler jobs are kept within memory: the largest compile measured by `make build-report` takes
# about 1.3 GB (a sanitizer test batch), so the job count follows the cores on any machine with 1.5 GB each.
jobs_for = $(shell n=$$(nproc); m=$$(awk '/MemTotal/ {print int($$2 / $(1))}' /proc/meminfo); \
	[ "$$m" -lt 1 ] && m=1; [ "$$n" -lt "$$m" ] && echo "$$n" || echo "$$m")
JOBS ?= $(call jobs_for,1572864)
RELEASE := build/release
ASAN := build/asan
DEV := build/dev
CMAKE_COMMON := -G Ninja -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
RUN_CHECK_DIR := build/run-check

.PHONY: run test bench clean deps release asan dev graph build-report

deps:
	@scripts/install-deps

# The release build: the runner and the benchmarks (the tests are built and run by the sanitizer build).
release: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DPROJECT_TESTS=OFF -DPROJECT_DEV_TOOLS=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# The sanitizer build: every test, under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# developer tools (the release build, which players get, has none).
asan: deps
	@cmake -S . -B $(ASAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DPROJECT_BENCH=OFF -DPROJECT_DEV_TOOLS=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# For development only: an optimised build of the tests, quicker to run than the sanitizer one.
dev: deps
	@cmake -S . -B $(DEV) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DPROJECT_BENCH=OFF -DPROJECT_DEV_TOOLS=ON >/dev/null
	@cmake --build $(DEV) -j $(JOBS)

graph:
	@scripts/check-folder-graph

run: release
	@$(RELEASE)/apps/headless-run $(ARGS)

test: graph release asan
	@echo "== release runner"
	@rm -rf $(RUN_CHECK_DIR) && $(RELEASE)/apps/headless-run --data-dir $(RUN_CHECK_DIR) --minutes 1 >/dev/null
	@echo "== sanitizer tests"
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir $(ASAN) -j $(JOBS) --output-on-failure

# Each benchmark family runs in a process of its own, so that its figures do not depend on what
# ran before it (the heap, the caches).
bench: release
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] || continue; \
	  for f in $$("$$b" --benchmark_list_tests | sed 's|/.*||' | uniq); do \
	    "$$b" --benchmark_filter="^$$f(/|$$)" || exit 1; done; done

# CPU seconds, wall time, heaviest files and peak memory of a clean build of both configurations.
build-report: deps
	@scripts/build-report

clean:
	rm -rf build
