# Front door: run, test, bench, clean. Each target installs missing Debian packages first.
# Keep compiler jobs within memory: a release compile of the larger game files takes up to 3 GB,
# a sanitizer compile up to 4.5 GB.
jobs_for = $(shell n=$$(nproc); m=$$(awk '/MemTotal/ {print int($$2 / $(1))}' /proc/meminfo); \
	[ "$$m" -lt 1 ] && m=1; [ "$$n" -lt "$$m" ] && echo "$$n" || echo "$$m")
JOBS ?= $(call jobs_for,3145728)
ASAN_JOBS ?= $(call jobs_for,4718592)
RELEASE := build/release
ASAN := build/asan
CMAKE_COMMON := -G Ninja -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

.PHONY: run test bench clean deps release asan

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(ASAN_JOBS)

run: release
	@$(RELEASE)/apps/headless-run $(ARGS)

test: release asan
	@echo "== release tests"
	@ctest --test-dir $(RELEASE) -j $(JOBS) --output-on-failure
	@echo "== sanitizer tests"
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir $(ASAN) -j $(JOBS) --output-on-failure

bench: release
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf build
