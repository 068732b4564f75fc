# make run  - build the programs and start TAV on a working copy of demo/
# make test - build everything and run every test
# make package - build the Debian package (build/tav_VERSION_ARCH.deb)
# make test-sanitize - the whole suite again under AddressSanitizer and
#                      UndefinedBehaviorSanitizer (clang, in build-sanitize)
# make fuzz [FUZZ_SECONDS=60] - each libFuzzer target for that long (build-fuzz)
# make bench - the benchmarks
# Each target first installs what it needs and this machine lacks
# (scripts/install-deps TARGET).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps programs build run test test-sanitize fuzz bench package clean

all: build

# Everything any target needs.
deps:
	@bash scripts/install-deps all

# The first configuration of $(BUILD), with the options given (CMAKE_FLAGS:
# more of them; CI passes -DTAV_WERROR=ON). An existing $(BUILD) takes
# CMAKE_FLAGS too, which stay in its cache. `make run` leaves the tests and
# benchmarks out; a later target that needs them turns them on.
configure = @if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(1) $(CMAKE_FLAGS); \
	elif [ -n "$(strip $(CMAKE_FLAGS))" ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); fi
enable = @grep -qx '$(1):BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -D$(1)=ON

# tav, tav-list, tav-update, tav-track and their man pages, nothing else.
programs:
	@bash scripts/install-deps run
	$(call configure,-DTAV_BUILD_TESTS=OFF -DTAV_BUILD_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target programs

# Everything: the programs, the tests and (when Google Benchmark is there)
# the benchmarks.
build:
	@bash scripts/install-deps test
	$(call configure,)
	$(call enable,TAV_BUILD_TESTS)
	$(call enable,TAV_BUILD_BENCH)
	cmake --build $(BUILD) -j $(JOBS)

# The demo is copied once, with this machine's UTC offset, so what a user
# changes in Tools never alters the committed demo files.
run: programs
	@bash scripts/copy-demo demo $(BUILD)/demo
	cd $(BUILD)/demo && ../tav

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

package: programs
	@bash scripts/install-deps package
	cd $(BUILD) && cpack -G DEB

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DTAV_SANITIZE=ON -DTAV_BUILD_BENCH=OFF

# clang: its UndefinedBehaviorSanitizer writes reports where log_path says,
# which is how scripts/test-sanitize sees them from tav and tav-list in tmux.
test-sanitize:
	@bash scripts/install-deps test-sanitize
	@$(MAKE) --no-print-directory $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	bash scripts/test-sanitize $(SANITIZE_BUILD) $(JOBS)

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DTAV_FUZZ=ON -DTAV_BUILD_TESTS=OFF -DTAV_BUILD_BENCH=OFF

fuzz:
	@bash scripts/install-deps fuzz
	@$(MAKE) --no-print-directory $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench:
	@bash scripts/install-deps bench
	$(call configure,-DTAV_BUILD_TESTS=OFF)
	$(call enable,TAV_BUILD_BENCH)
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run_all.sh $(BUILD)

clean:
	rm -rf $(BUILD)
