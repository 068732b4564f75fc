# make run  - build TAV and start it on a working copy of demo/
# make test - build everything and run every test
# make package - build the Debian package (build/tav_VERSION_ARCH.deb)
# make test-sanitize - the whole suite again under AddressSanitizer and
#                      UndefinedBehaviorSanitizer (clang, in build-sanitize)
# make fuzz [FUZZ_SECONDS=60] - each libFuzzer target for that long (build-fuzz)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test test-sanitize fuzz bench package clean

all: build

# Installs the packages this machine lacks; quiet when nothing is missing.
deps:
	@bash scripts/install-deps

# CMAKE_FLAGS: more options for the first configuration (CI passes -DTAV_WERROR=ON).
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The demo is copied once, so what a user changes in Tools never alters the
# committed demo files.
run: build
	@[ -d $(BUILD)/demo ] || cp -r demo $(BUILD)/demo
	cd $(BUILD)/demo && ../tav

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

package: build
	cd $(BUILD) && cpack -G DEB

$(SANITIZE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DTAV_SANITIZE=ON -DTAV_BUILD_BENCH=OFF

# clang: its UndefinedBehaviorSanitizer writes reports where log_path says,
# which is how scripts/test-sanitize sees them from tav and tav-list in tmux.
test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	bash scripts/test-sanitize $(SANITIZE_BUILD) $(JOBS)

$(FUZZ_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DTAV_FUZZ=ON -DTAV_BUILD_TESTS=OFF -DTAV_BUILD_BENCH=OFF

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	bash bench/run_all.sh $(BUILD)

clean:
	rm -rf $(BUILD)
