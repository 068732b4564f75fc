# make run  - build TAV and start it on a working copy of demo/
# make test - build everything and run every test
# make package - build the Debian package (build/tav_VERSION_ARCH.deb)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench package clean

all: build

# Installs the packages this machine lacks; quiet when nothing is missing.
deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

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

bench: build
	bash bench/run_all.sh $(BUILD)

clean:
	rm -rf $(BUILD)
